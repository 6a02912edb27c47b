/*
 * Defines the shared fixed step with its starting value, 0.02.
 */
#include "game/play/Session.h"

float Session::FixedDelataTime = 0.02f;
