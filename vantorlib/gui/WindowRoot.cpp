/*
 * Stores the node's hit rectangle as 16-bit width and height.
 */
#include "gui/WindowRoot.h"

void CWindowRoot::SetHitSize(SPoint size)
{
	m_Width = static_cast<int16_t>(size.x);
	m_Height = static_cast<int16_t>(size.y);
}
