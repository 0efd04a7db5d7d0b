#include "app/click.h"

#include "platform/ui/event_system.h"

namespace app {

void ClickObject(const std::string& objectName) { (void)engine::EventSystem::Click(objectName); }

}  // namespace app
