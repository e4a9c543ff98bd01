// The mode scenes' canvas helpers now live in the toolkit.
#pragma once

#include "modes/SceneKit.h"
