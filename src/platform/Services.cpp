#include "platform/Services.h"

namespace tb {

Services& Svc() {
  static Services services;
  return services;
}

}  // namespace tb
