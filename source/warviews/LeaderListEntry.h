// One row of the leader selection panel: a free leader's portrait, name and figures; a click gives the leader the
// slot the panel fills.
#pragma once

#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"
#include "script/ObjectRef.h"

class CLeader;
class CLeaderSelectionPanel;
class CUnit;

class CLeaderListEntry : public CWindowHandle
{
public:
	CLeaderListEntry(CLeaderSelectionPanel& panel, CGuiManager& manager, CScene* parent);
	~CLeaderListEntry() override;
	CLeaderListEntry(const CLeaderListEntry&) = delete;
	CLeaderListEntry& operator=(const CLeaderListEntry&) = delete;

	// Fills the row; nothing when it shows that leader for that unit and slot already.
	void SetLeader(const CLeader& leader, const CObjectRef& unit, int slot);
	// The leader takes the slot, when the unit still exists.
	void OnClick();

private:
	CLeaderSelectionPanel& m_Panel;
	CObjectRef m_Leader;
	CObjectRef m_Unit;
	int m_Slot = -1;
	CGuiMemberCallback<CLeaderListEntry> m_Callback;
};
