#include "tests/assets_rigs/rig_json.hpp"

#include <cmath>

#include "tests/assets/contract.hpp"

namespace rigcheck {

Rig load(const std::string& relative) {
  Rig rig;
  rig.doc = contract::readJson(contract::asset(relative));
  // World positions of the bones in the setup pose; rigs keep setup rotations where they matter
  // for this check at zero, so rotation and scale are applied as the format says.
  struct World {
    double a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
  };
  std::map<std::string, World> world;
  for (const auto& b : rig.doc.at("bones")) {
    const std::string name = b.at("name");
    rig.bones.insert(name);
    World parent = b.contains("parent") ? world.at(b.at("parent").get<std::string>()) : World{};
    const double r = b.value("rotation", 0.0) * M_PI / 180, sx = b.value("scaleX", 1.0),
                 sy = b.value("scaleY", 1.0);
    const double la = std::cos(r) * sx, lb = std::sin(r) * sx, lc = -std::sin(r) * sy, ld = std::cos(r) * sy;
    const double lx = b.value("x", 0.0), ly = b.value("y", 0.0);
    world[name] = {parent.a * la + parent.c * lb,
                   parent.b * la + parent.d * lb,
                   parent.a * lc + parent.c * ld,
                   parent.b * lc + parent.d * ld,
                   parent.a * lx + parent.c * ly + parent.x,
                   parent.b * lx + parent.d * ly + parent.y};
  }
  std::map<std::string, std::string> boneOf;
  for (const auto& s : rig.doc.at("slots")) {
    boneOf[s.at("name")] = s.at("bone");
    if (s.contains("attachment")) rig.setupAttachment[s.at("name")] = s.at("attachment");
  }
  for (const auto& skin : rig.doc.value("skins", nlohmann::json::array())) {
    const std::string name = skin.at("name");
    rig.skins.insert(name);
    auto& list = rig.attachments[name];
    for (const auto& [slot, byName] : skin.at("attachments").items())
      for (const auto& [attachment, a] : byName.items()) {
        const World& w = world.at(boneOf.at(slot));
        const double ax = a.value("x", 0.0), ay = a.value("y", 0.0);
        const double sw = std::hypot(w.a, w.b), sh = std::hypot(w.c, w.d);
        Placed p{slot,
                 attachment,
                 a.value("name", attachment),
                 w.a * ax + w.c * ay + w.x,
                 w.b * ax + w.d * ay + w.y,
                 a.value("width", 0.0) * sw,
                 a.value("height", 0.0) * sh};
        rig.regions.insert(p.region);
        list.push_back(p);
      }
  }
  // A named copy: items() only refers to the object, and a temporary would be gone before the loop.
  const nlohmann::json animations = rig.doc.value("animations", nlohmann::json::object());
  for (const auto& [name, _] : animations.items()) rig.animations.insert(name);
  return rig;
}

}  // namespace rigcheck
