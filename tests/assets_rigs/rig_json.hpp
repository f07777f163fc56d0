#pragma once
// A rig's skeleton JSON read for contract checks: what the app names of it (skins, animations,
// regions) and where its pictures sit in the setup pose.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rigcheck {

struct Placed {
  std::string slot, attachment, region;
  double x = 0, y = 0, width = 0, height = 0;  ///< centre and size in skeleton space, setup pose
};

struct Rig {
  nlohmann::json doc;
  std::set<std::string> skins, animations, bones;
  std::map<std::string, std::string> setupAttachment;  ///< slot -> setup attachment name
  /// skin -> its attachments, placed by the setup pose of their bones (translations only).
  std::map<std::string, std::vector<Placed>> attachments;
  std::set<std::string> regions;  ///< every region any skin names
};

/// Reads "<relative>" under the asset root; throws on unreadable JSON.
Rig load(const std::string& relative);

}  // namespace rigcheck
