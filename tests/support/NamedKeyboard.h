// A keyboard that turns shortcut names into key presses as the program's does, and holds no key.
#pragma once

#include "core/KeyPress.h"
#include "core/NullKeyboard.h"

#include <string>

class CNamedKeyboard : public CNullKeyboard
{
public:
	CKeyPress GetKeyPress(const std::string& name) const override { return KeyPressFromName(name); }
};
