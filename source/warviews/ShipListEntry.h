// One ship of the single-unit panel's navy: its kind, flag, editable name, experience, morale and strength; a
// click shows it in the detail window.
#pragma once

#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"
#include "script/ObjectRef.h"

class CEditBox;
class CGuiObject;
class CSingleUnitPanel;
class CSubUnit;

class CShipListEntry : public CWindowHandle
{
public:
	CShipListEntry(CSingleUnitPanel& panel, const CSubUnit& ship);
	~CShipListEntry() override;
	CShipListEntry(const CShipListEntry&) = delete;
	CShipListEntry& operator=(const CShipListEntry&) = delete;

	// False once the ship is gone; a finished name edit is committed first.
	bool Refresh();
	void OnShowDetail();
	void OnNameEdited() { m_RenamePending = true; }
	// Posts the typed name when it is new and acceptable; otherwise the box shows the ship's name again.
	void CommitSubUnitRename();
	CEditBox* GetNameBox() const { return m_NameBox; }
	// The tooltip of an element of the row: the ship's kind, strength, flag, morale and experience.
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

private:
	void Build(const CSubUnit& ship);
	void ForEachClickTarget(bool connect);
	static CTooltipInfo GetShipStrengthTooltip(const CSubUnit& ship);

	CSingleUnitPanel& m_Panel;
	CObjectRef m_Ship;
	CEditBox* m_NameBox = nullptr;
	bool m_RenamePending = false;
	CGuiMemberCallback<CShipListEntry> m_ClickCallback;
	CGuiMemberCallback<CShipListEntry> m_NameCallback;
};
