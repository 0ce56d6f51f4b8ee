// The report of a finished battle to the player whose country fought it: the battle's name and war score, both
// commanders with their flags, what each side brought, lost and kept by type, the war exhaustion, prestige and
// idea points each side gained, the result and the combat modifiers of each side. OK closes it; GOTO moves the map
// to the battle and leaves it open. The land and naval reports add their own parts.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/Dialog.h"
#include "gamestate/MessageValue.h"
#include "gui/FileReloadListener.h"
#include "military/BattleReport.h"
#include "rules/BattleResult.h"

class CFixedWindow;
class CIcon;
class CLeader;
class CMessageParameter;
class COverlappingElementsBox;
class CSubUnitTypeCounts;

class CEndOfCombatPopup : public CDialog, public CFileReloadListener
{
public:
	~CEndOfCombatPopup() override;

	// A new window from the popup's type filled again from the kept message; when the type makes none the old
	// window stays and the answer is false.
	bool OnReload() override;
	bool HasTooltip(const CGuiObject& element) const override;
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;

	// Hides the window and finishes the popup.
	void OnOk();
	// Centres the map on the battle's province, when the message has one; the popup stays.
	void OnGoto();

	// Whether the receiving country fought among the defenders.
	bool IsDefender() const { return m_Defender; }
	const CMessageValue& GetMessage() const { return m_Message; }

protected:
	// The rows of the losses table name their sub-unit types in row order.
	CEndOfCombatPopup(CViewContext& context, const CMessageValue& message, const char* windowTypeName, const char* scope,
		std::vector<int> rowTypes);

	// Finds the buttons and boxes, fills the header and walks the parameters; the classes below run it at the end
	// of their construction and after a reload.
	void Fill();
	// Before the walk: what the popup needs of its window besides the common parts.
	virtual void PrepareFill(CFixedWindow& window) { (void)window; }
	// A parameter the common walk did not take, with the list and its position; the position may move over the
	// parameters that belong to it.
	virtual void ApplyOwnParameter(const std::vector<const CMessageParameter*>& parameters, size_t& position) = 0;
	// The tooltip of an element only this popup has; false when it has none.
	virtual bool GetOwnTooltip(const std::string& name, CTooltipInfo& info) const
	{
		(void)name;
		(void)info;
		return false;
	}

	// The leader of a side now: the id's leader, or the shared placeholder.
	static const CLeader* ResolveLeader(const SBattleReportSide& side);
	CFixedWindow* GetFixedWindow() const;

private:
	bool FillHeader();
	void FillLosses(CFixedWindow& window, const CSubUnitTypeCounts& ours, const CSubUnitTypeCounts& enemy) const;
	void ShowLeader(CFixedWindow& window, const char* side, const SBattleReportSide& ids, const CBattleResultSide& record) const;
	bool ApplyParameter(const std::vector<const CMessageParameter*>& parameters, size_t& position);
	void AddModifierEntry(bool ours, int frame, int index, int value);
	CTooltipInfo LeaderTooltip(const SBattleReportSide& side) const;

	CMessageValue m_Message;
	std::string m_WindowTypeName;
	std::string m_Scope;
	std::vector<int> m_RowTypes;
	CBattleResult m_Result;
	SBattleReportSide m_AttackerLeader;
	SBattleReportSide m_DefenderLeader;
	bool m_Defender = false;
	COverlappingElementsBox* m_OurModifiers = nullptr;
	COverlappingElementsBox* m_EnemyModifiers = nullptr;
	// The modifier index and value each modifier icon stands for.
	std::map<const CIcon*, std::pair<int, int>> m_ModifierIcons;
	CGuiMemberCallback<CEndOfCombatPopup> m_OkCallback;
	CGuiMemberCallback<CEndOfCombatPopup> m_GotoCallback;
};
