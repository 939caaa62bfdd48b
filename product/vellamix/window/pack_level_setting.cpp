// See pack_level_setting.h. The value holds the level as decimal text.
#include "product/vellamix/window/pack_level_setting.h"

#include <string>

#include "codecs/method4/method4_levels.h"
#include "facts/product_facts.h"
#include "win/registry.h"

using namespace codecs;
using namespace win;

namespace window {

namespace {

// The value under the product key.
constexpr char kPackLevelValue[] = "Pack Level";

// The level of each choice, by TPackSpeed.
constexpr int kSpeedLevels[] = {1, kMethod4DefaultLevel, 9};

}  // namespace

int PackSpeedLevel(TPackSpeed speed) { return kSpeedLevels[static_cast<int>(speed)]; }

TPackSpeed ReadPackSpeed() {
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(kProductKeyPath)) return TPackSpeed::psNormal;
    const std::string level = registry.ReadString(kPackLevelValue);
    for (TPackSpeed speed : {TPackSpeed::psFast, TPackSpeed::psNormal, TPackSpeed::psBest})
      if (level == std::to_string(PackSpeedLevel(speed))) return speed;
  } catch (const ERegistryException&) {
    // a value of another type: not ours to read
  }
  return TPackSpeed::psNormal;
}

void WritePackSpeed(TPackSpeed speed) {
  try {
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (registry.OpenKey(kProductKeyPath, true)) registry.WriteString(kPackLevelValue, std::to_string(PackSpeedLevel(speed)));
  } catch (const ERegistryException&) {
    // kept for this run only
  }
}

}  // namespace window
