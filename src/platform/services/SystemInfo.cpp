#include "platform/services/SystemInfo.h"

namespace norvi {

SystemInfo& SystemInfo::shared() {
    static SystemInfo info;
    return info;
}

}  // namespace norvi
