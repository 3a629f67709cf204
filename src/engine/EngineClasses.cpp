#include "engine/EngineClasses.h"

#include "engine/MButton.h"
#include "engine/MDisplayObject.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/system/ClassRegistry.h"

namespace engine {

void registerEngineClasses() {
    using system::ClassRegistry;
    ClassRegistry::add<MDisplayObject>("engine.MDisplayObject");
    ClassRegistry::add<MDisplayObjectContainer, MDisplayObject>("engine.MDisplayObjectContainer");
    ClassRegistry::add<MScene, MDisplayObjectContainer>("engine.MScene");
    ClassRegistry::add<MButton, MDisplayObjectContainer>("engine.MButton");
    ClassRegistry::add<MStage>("engine.MStage");
}

}  // namespace engine
