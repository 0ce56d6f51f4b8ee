// The type "positionType": a named position that layouts keep for views to place things at.
#pragma once

#include "gui/GuiType.h"

class CPositionType : public CGuiType
{
public:
	using CGuiType::CGuiType;

	static CGuiType* Make(CGuiManager& manager);

	// "position", then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;

	SPoint GetPosition() const { return m_Position; }

private:
	SPoint m_Position;
};
