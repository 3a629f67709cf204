#include "engine/MTextField.h"
