#include "platform/Services.h"

#include "platform/AdService.h"
#include "platform/CloudService.h"
#include "platform/WebService.h"

namespace tb {

void Services::Pump(double dt) {
  // Every asynchronous service, once a frame; a new one is added here.
  AsyncService* const pumped[] = {ads, web, cloud};
  for (AsyncService* s : pumped)
    if (s) s->Pump(dt);
}

}  // namespace tb
