#pragma once
// Named numeric properties: what tweens drive (x, alpha, a scroll position, a page's fold ...).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Anything whose numbers can be read and written by name. Event thread only.
class PropertyTarget {
 public:
  virtual ~PropertyTarget() = default;

  /// The value of a named property, or nothing when this object has no such property.
  virtual std::optional<double> getProperty(std::string_view name) const;
  /// Writes a named property; false (and nothing changed) when there is no such property.
  virtual bool setProperty(std::string_view name, double value);

  /// Declares a property of this object by accessors, for objects that add their own
  /// without subclassing; a later declaration of the same name replaces the earlier one.
  void declareProperty(std::string name, std::function<double()> get, std::function<void(double)> set);

 private:
  struct Declared {
    std::string name;
    std::function<double()> get;
    std::function<void(double)> set;
  };
  std::vector<Declared> declared_;
};

}  // namespace engine
