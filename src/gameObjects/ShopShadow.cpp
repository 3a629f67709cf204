/*
 * Removes the shadow on update once the play field is shown.
 */
#include "gameObjects/ShopShadow.h"

#include "gameObjects/PlayField.h"

namespace gameObjects {

void ShopShadow::update() {
    if (PlayField::shown()) remove();
}

}  // namespace gameObjects
