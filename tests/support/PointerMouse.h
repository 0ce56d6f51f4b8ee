// A null mouse that stands where the test puts it, with the left button held or not.
#pragma once

#include "core/NullMouse.h"

class CPointerMouse : public CNullMouse
{
public:
	SPoint GetPosition() const override { return m_At; }
	bool IsLeftDown() const override { return m_LeftDown; }
	SPoint m_At;
	bool m_LeftDown = false;
};
