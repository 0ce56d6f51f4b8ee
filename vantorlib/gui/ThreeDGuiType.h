// The type "threeDguiType" of a window: a rectangle of the window that a view draws into and takes the mouse in.
#pragma once

#include "gui/GuiType.h"

class CThreeDGuiType : public CGuiType
{
public:
	using CGuiType::CGuiType;

	// "size", "position" and "orientation" (kept as text: "LOWER_LEFT" and "CENTRE" place the element), then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;

	SPoint GetPosition() const { return m_Position; }
	SPoint GetSize() const { return m_Size; }
	const std::string& GetOrientation() const { return m_Orientation; }

private:
	SPoint m_Position;
	std::string m_Orientation;
	SPoint m_Size;
};
