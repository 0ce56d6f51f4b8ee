// The panel of one selected army or navy: its commander's portrait, name, flag, morale, supply, attrition and
// size, the armies a navy carries, and the row of orders; every order is a command posted for the unit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/TooltipInfo.h"
#include "gui/FileReloadListener.h"
#include "gui/GuiMemberCallback.h"
#include "script/ObjectRef.h"

class CArmy;
class CCommand;
class CEditBox;
class CFixedWindow;
class CGuiObject;
class CNavy;
class CUnit;
class CUnitPanels;

class CUnitView : public CFileReloadListener
{
public:
	CUnitView(CUnit* unit, CUnitPanels& panels);
	// A typed name not yet committed is posted first.
	~CUnitView() override;
	CUnitView(const CUnitView&) = delete;
	CUnitView& operator=(const CUnitView&) = delete;

	bool OnReload() override;
	// Nothing for the unit already shown; otherwise the panel shows the unit, and a typed name is dropped.
	void SetUnit(CUnit* unit);
	// Every frame while shown: the orders' states, the figures, a finished name edit, the waited-for new unit.
	void Refresh();
	// Closes the leader selection panel when this panel opened it, and hides the window.
	void Hide();
	void Show();
	bool IsVisible() const;
	CTooltipInfo GetTooltip(const CGuiObject& element) const;
	// Posts the typed name when it is new and acceptable; otherwise the box shows the unit's name again.
	void CommitRename();

	CFixedWindow* GetWindow() const { return m_Window; }
	CUnit* GetUnit() const;
	CEditBox* GetNameBox() const { return m_NameBox; }
	// The player typed into the name box, or ended the edit.
	void OnNameEdited() { m_RenamePending = true; }
	void OnNameFocus();

	// The orders of the buttons.
	void OnNewUnit();
	void OnLoadClick();
	void OnDisembarkClick();
	void OnDisbandClick();
	void OnRemoveClick();
	void OnSelectOnly();
	void OnRightSelect(CGuiObject* control)
	{
		(void)control;
		OnSelectOnly();
	}
	void OnHideToggle();
	void OnEvadeToggle();
	void OnMarchToGunsToggle();
	void OnForcedMarchToggle();
	void OnInterceptToggle();
	void OnScorchEarth();
	void OnReplacementsToggle();
	void OnDetachSupplyGuard();
	void OnPortraitClick();
	void OnEmbarkedClick();

	// The navy of the army's country in its province that may take it aboard with the most warships (strength
	// less its transports), the first on a tie; null when none may.
	static CNavy* PickTransport(const CArmy& army);
	// Whether the player may choose the unit's commander where it stands.
	bool CanChooseLeader(const CUnit& unit) const;

private:
	using Handler = void (CUnitView::*)();
	using ControlHandler = void (CUnitView::*)(CGuiObject*);
	struct SButton
	{
		const char* name;
		Handler click;
		ControlHandler rightClick;
	};
	static const std::vector<SButton>& Buttons();

	void BuildWindow();
	void BindControls();
	void UnbindControls();
	void ApplyButtonRules(const CUnit& unit);
	void ApplyArmyRules(const CArmy& army, bool freeToAct);
	void RefreshFigures(const CUnit& unit);
	void RefreshEmbarked(const CUnit& unit);
	void ShowKindButtons(const CUnit& unit);
	CGuiObject* Find(const std::string& name) const;
	void Enable(const std::string& name, bool enabled) const;
	void Show(const std::string& name, bool shown) const;
	void Post(std::unique_ptr<CCommand> command) const;
	std::string GetOrderTooltipText(const std::string& name, const CUnit& unit) const;
	std::string GetOrderTooltipDescription(const std::string& name, const CUnit& unit) const;

	CUnitPanels& m_Panels;
	CFixedWindow* m_Window = nullptr;
	CObjectRef m_Unit;
	CEditBox* m_NameBox = nullptr;
	bool m_RenamePending = false;
	std::vector<std::unique_ptr<CGuiMemberCallback<CUnitView>>> m_Callbacks;
	CGuiMemberCallback<CUnitView> m_NameCallback;
};
