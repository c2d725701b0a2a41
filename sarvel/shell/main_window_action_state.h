#pragma once
// One menu item's state as the window shows it: whether it is enabled, checked and shown, its
// caption, and the caption and tooltip of the disturbance button that triggers it. What is not
// given is left as it is. Plain C++ with UTF-8 texts, so that the model can be the one to give it.
#include <optional>
#include <string>

namespace sarvel {

struct EstatAccio {
  std::optional<bool> enabled{};
  std::optional<bool> checked{};
  std::optional<bool> visible{};
  std::optional<std::string> text{};
  // The button of the disturbance bar: its caption and the tooltip its key is added to.
  struct Boto {
    std::string text;
    std::string consell;
  };
  std::optional<Boto> boto{};
};

}  // namespace sarvel
