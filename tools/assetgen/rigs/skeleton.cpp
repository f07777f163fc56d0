/*
 * Collects a skeleton's animation keys, writes the whole skeleton as JSON and generates key lists
 * for common motions. The Animation methods append keys to the named timeline and sort it at once,
 * and duration relies on that order by reading just the last key of each timeline. toJson leaves
 * out values that equal their defaults and rounds its numbers, so equal data gives equal text. The
 * free functions at the end know nothing of bones: their lists are passed to rotate, translate or
 * scale.
 */
#include "rigs/skeleton.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::rigs {

namespace {

using nlohmann::json;

// Rounded to 1/1000 so that the files stay short and byte-stable.
double tidy(double v) {
  double r = std::round(v * 1000.0) / 1000.0;
  // Turns negative zero into plain zero: -0.0004 rounds to -0.0, which compares equal to 0 but
  // would be written with its sign.
  return r == 0 ? 0.0 : r;
}

// A null answer stands for linear, and both callers then leave the "curve" entry out.
json curveJson(Curve c) {
  switch (c) {
    case Curve::linear:
      return nullptr;
    case Curve::stepped:
      return "stepped";
    case Curve::easeInOut:
      return json::array({0.42, 0, 0.58, 1});
    case Curve::easeOut:
      return json::array({0, 0, 0.58, 1});
    case Curve::easeIn:
      return json::array({0.42, 0, 1, 1});
  }
  return nullptr;
}

// A null `b` marks a single-value timeline such as rotate, so the key's second value is dropped.
json keyJson(const Key& k, const char* a, const char* b) {
  json j = {{"time", tidy(k.time)}, {a, tidy(k.a)}};
  if (b) j[b] = tidy(k.b);
  if (auto c = curveJson(k.curve); !c.is_null()) j["curve"] = c;
  return j;
}

json attachmentJson(const Attachment& a) {
  json j = {{"name", a.region}, {"width", tidy(a.width)}, {"height", tidy(a.height)}};
  // The test looks at the unrounded value, so an x of 0.0001 is still written, as 0.0.
  if (a.x != 0) j["x"] = tidy(a.x);
  if (a.y != 0) j["y"] = tidy(a.y);
  if (a.rotation != 0) j["rotation"] = tidy(a.rotation);
  if (a.scaleX != 1) j["scaleX"] = tidy(a.scaleX);
  if (a.scaleY != 1) j["scaleY"] = tidy(a.scaleY);
  return j;
}

void sortByTime(auto& keys) {
  // Stable, so keys with equal times stay in the order in which they were added.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& l, const auto& r) { return l.time < r.time; });
}

}  // namespace

Animation& Animation::rotate(const std::string& bone, std::vector<Key> keys) {
  // Indexing creates the bone's entry when it is missing, even for an empty key list. The name is
  // not checked here, so a misspelt bone quietly gets timelines of its own.
  auto& t = bones[bone].rotate;
  t.insert(t.end(), keys.begin(), keys.end());
  sortByTime(t);
  return *this;
}

Animation& Animation::translate(const std::string& bone, std::vector<Key> keys) {
  auto& t = bones[bone].translate;
  t.insert(t.end(), keys.begin(), keys.end());
  sortByTime(t);
  return *this;
}

Animation& Animation::scale(const std::string& bone, std::vector<Key> keys) {
  auto& t = bones[bone].scale;
  t.insert(t.end(), keys.begin(), keys.end());
  sortByTime(t);
  return *this;
}

Animation& Animation::attachment(const std::string& slot, std::vector<AttachmentKey> keys) {
  auto& t = slots[slot].attachment;
  t.insert(t.end(), keys.begin(), keys.end());
  sortByTime(t);
  return *this;
}

Animation& Animation::color(const std::string& slot, std::vector<ColorKey> keys) {
  auto& t = slots[slot].color;
  t.insert(t.end(), keys.begin(), keys.end());
  sortByTime(t);
  return *this;
}

// Looks at the last key of each timeline, which is the latest only while the timeline is sorted.
// Code that fills the vectors directly must keep them in time order. Without any keys the result
// is 0.
double Animation::duration() const {
  double d = 0;
  auto last = [&d](const auto& keys) {
    if (!keys.empty()) d = std::max(d, keys.back().time);
  };
  for (const auto& [_, b] : bones) {
    last(b.rotate);
    last(b.translate);
    last(b.scale);
  }
  for (const auto& [_, s] : slots) {
    last(s.attachment);
    last(s.color);
  }
  return d;
}

Skin& Skeleton::skin(const std::string& name) {
  for (auto& s : skins)
    if (s.name == name) return s;
  // The push may move the skins in memory, so a reference from an earlier call must not be used
  // after a new skin has been made.
  skins.push_back({name, {}});
  return skins.back();
}

bool Skeleton::hasBone(const std::string& name) const {
  return std::any_of(bones.begin(), bones.end(), [&](const Bone& b) { return b.name == name; });
}

json Skeleton::toJson() const {
  json doc;
  doc["skeleton"] = {{"width", tidy(width)}, {"height", tidy(height)}};
  json jb = json::array();
  // Bones and slots are written in the order they were added; for slots that is the drawing order.
  for (const auto& b : bones) {
    json j = {{"name", b.name}};
    if (!b.parent.empty()) j["parent"] = b.parent;
    if (b.x != 0) j["x"] = tidy(b.x);
    if (b.y != 0) j["y"] = tidy(b.y);
    if (b.rotation != 0) j["rotation"] = tidy(b.rotation);
    if (b.scaleX != 1) j["scaleX"] = tidy(b.scaleX);
    if (b.scaleY != 1) j["scaleY"] = tidy(b.scaleY);
    jb.push_back(j);
  }
  doc["bones"] = jb;
  json js = json::array();
  for (const auto& s : slots) {
    json j = {{"name", s.name}, {"bone", s.bone}};
    if (!s.attachment.empty()) j["attachment"] = s.attachment;
    if (s.color != "ffffffff") j["color"] = s.color;
    js.push_back(j);
  }
  doc["slots"] = js;
  json jk = json::array();
  for (const auto& skin : skins) {
    // Starting from an object makes a skin without attachments come out as {} and not as null.
    json att = json::object();
    for (const auto& [slot, byName] : skin.attachments)
      for (const auto& [name, a] : byName) att[slot][name] = attachmentJson(a);
    jk.push_back({{"name", skin.name}, {"attachments", att}});
  }
  doc["skins"] = jk;
  json ja = json::object();
  for (const auto& [name, anim] : animations) {
    json a = json::object();
    for (const auto& [bone, t] : anim.bones) {
      json jt = json::object();
      auto put = [&jt](const char* timeline, const std::vector<Key>& keys, const char* ka, const char* kb) {
        // Timelines without keys are left out, so a bone whose three lists are empty is written as
        // {}.
        if (keys.empty()) return;
        json list = json::array();
        for (const auto& k : keys) list.push_back(keyJson(k, ka, kb));
        jt[timeline] = list;
      };
      put("rotate", t.rotate, "angle", nullptr);
      put("translate", t.translate, "x", "y");
      put("scale", t.scale, "x", "y");
      a["bones"][bone] = jt;
    }
    for (const auto& [slot, t] : anim.slots) {
      json jt = json::object();
      if (!t.attachment.empty()) {
        json list = json::array();
        for (const auto& k : t.attachment)
          list.push_back({{"time", tidy(k.time)}, {"name", k.name ? json(*k.name) : json(nullptr)}});
        jt["attachment"] = list;
      }
      if (!t.color.empty()) {
        json list = json::array();
        for (const auto& k : t.color) {
          json j = {{"time", tidy(k.time)}, {"color", k.color}};
          if (auto c = curveJson(k.curve); !c.is_null()) j["curve"] = c;
          list.push_back(j);
        }
        jt["color"] = list;
      }
      a["slots"][slot] = jt;
    }
    ja[name] = a;
  }
  doc["animations"] = ja;
  return doc;
}

// Zero or negative `cycles` count as one. With amp 24 and phase 0, key 4 of a cycle is at +24 and
// key 12 at -24; phase 0.5 swaps them, and phase 0.25 starts at the peak.
std::vector<Key> swing(double duration, int cycles, double amp, double base, double phase) {
  // Sampled sine: 16 linear steps per cycle keep the error under 2% of the swing.
  const int steps = std::max(1, cycles) * 16;
  std::vector<Key> keys;
  for (int i = 0; i <= steps; ++i) {
    double t = duration * i / steps;
    double angle = 2 * std::numbers::pi * (static_cast<double>(i) / 16.0 + phase);
    double v = base + amp * std::sin(angle);
    keys.push_back({t, v, 0, Curve::linear});
  }
  // The sine of a full turn is not exactly 0 in floating point, so the last value is copied from
  // the first.
  keys.back().a = keys.front().a;  // exact loop seam
  return keys;
}

// Each hop slows on the way up and speeds up on the way down, like a throw. For duration 1 and two
// cycles the keys fall at 0, 0.25, 0.5, 0.75 and 1, and the start of one hop is the landing of the
// one before.
std::vector<Key> bob(double duration, int cycles, double height, double x) {
  std::vector<Key> keys;
  const int n = std::max(1, cycles);
  for (int i = 0; i < n; ++i) {
    double t0 = duration * i / n;
    keys.push_back({t0, x, 0, Curve::easeOut});
    keys.push_back({t0 + duration / n / 2, x, height, Curve::easeIn});
  }
  keys.push_back({duration, x, 0, Curve::linear});
  return keys;
}

// Rest is a factor of 1, not 0. With amount 0.1 the middle of a beat is 1.1 wide and 0.9 high, and
// both halves ease in and out by Key's default curve.
std::vector<Key> squash(double duration, int cycles, double amount) {
  std::vector<Key> keys;
  const int n = std::max(1, cycles);
  for (int i = 0; i < n; ++i) {
    double t0 = duration * i / n;
    keys.push_back({t0, 1, 1});
    keys.push_back({t0 + duration / n / 2, 1 + amount, 1 - amount});
  }
  keys.push_back({duration, 1, 1, Curve::linear});
  return keys;
}

std::vector<Key> path1(std::vector<std::pair<double, double>> points, Curve curve) {
  std::vector<Key> keys;
  for (auto [t, v] : points) keys.push_back({t, v, 0, curve});
  // No key follows the last one, so its curve is reset to linear and no "curve" entry is written
  // for it.
  if (!keys.empty()) keys.back().curve = Curve::linear;
  return keys;
}

std::vector<Key> path2(std::vector<std::tuple<double, double, double>> points, Curve curve) {
  std::vector<Key> keys;
  for (auto [t, x, y] : points) keys.push_back({t, x, y, curve});
  if (!keys.empty()) keys.back().curve = Curve::linear;
  return keys;
}

}  // namespace assetgen::rigs
