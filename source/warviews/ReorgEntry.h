// One regiment or ship of the reorganisation window: its picture, name, flank, flag, type, morale, strength and
// experience; its button moves it into the other unit of the window.
#pragma once

#include <string>

#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"
#include "script/ObjectRef.h"

class CGuiObject;
class CSubUnit;
class CUnit;
class CViewContext;

class CReorgEntry : public CWindowHandle
{
public:
	// A row of the type for the sub-unit moving to the target; the right-side rows of navies keep the second button.
	CReorgEntry(CViewContext& context, const std::string& rowType, const CSubUnit& subUnit, const CUnit& target,
		bool rightSide);
	~CReorgEntry() override;
	CReorgEntry(const CReorgEntry&) = delete;
	CReorgEntry& operator=(const CReorgEntry&) = delete;

	void Refresh();
	// The sub-unit moves into the target, unless either is gone or the target is in a battle.
	void OnTransfer();
	CTooltipInfo GetTooltip(const CGuiObject& element) const;
	CGuiObject* GetTransferButton() const;

private:
	void Build(const CSubUnit& subUnit);

	CViewContext& m_Context;
	CObjectRef m_SubUnit;
	CObjectRef m_Target;
	bool m_RightSide;
	CGuiMemberCallback<CReorgEntry> m_Callback;
};
