#pragma once
// Everything game code needs from the physics layer.

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/material.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world.h"
