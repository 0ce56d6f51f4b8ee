// What the tutorial asks of the running game's interface and does with it: whether the country screen's tabs and the
// province panel's pages are open and what is selected, and the actions of its pages (open and close screens,
// select units or a province, pause, switch map modes, disband the player's units).
#pragma once

#include <string>

class CInGameIdler;
class CInGameViews;
class CUnit;

class CTutorialInterface
{
public:
	// The kinds of the tutorial's questions.
	enum EQuery
	{
		QUERY_WINDOW = 2,
		QUERY_SELECTION = 3,
	};
	// The kinds of its actions.
	enum EAction
	{
		ACTION_CLOSE = 1,
		ACTION_OPEN = 2,
		ACTION_SELECT = 3,
		ACTION_DESELECT = 4,
		ACTION_PAUSE = 5,
		ACTION_MAP_MODE = 6,
		ACTION_DISBAND = 7,
	};
	// What a question or an action names ("all", "diplomacyview", ... in the tutorial's files).
	enum ECode
	{
		CODE_ALL = 11,
		CODE_DIPLOMACY_VIEW = 12,
		CODE_BUDGET_VIEW = 13,
		CODE_IDEAS_VIEW = 14,
		CODE_MILITARY_VIEW = 15,
		CODE_MILITARY_BUILD_VIEW = 16,
		CODE_OVERVIEW_VIEW = 17,
		CODE_VICTORY_VIEW = 18,
		CODE_BUILD_BUILDING_VIEW = 19,
		CODE_BUILD_SHIP_VIEW = 20,
		CODE_BUILD_ARMY_VIEW = 21,
		CODE_ARMY = 22,
		CODE_NAVY = 23,
		CODE_PROVINCE = 25,
		CODE_PROVINCE_UNITS = 26,
	};
	// Answers of a question.
	static constexpr int ANSWER_YES = 1;
	static constexpr int ANSWER_NO = 0;
	static constexpr int NOT_ANSWERED = -1;
	// The province identifier that stands for any province, and the unit name for any unit.
	static constexpr int ANY_PROVINCE = -5;
	static constexpr const char* ANY_UNIT = "any";

	// A page's action as the tutorial reads it from its files.
	struct SAction
	{
		int kind = 0;
		int code = 0;
		int provinceId = 0;
		std::string name;
	};

	explicit CTutorialInterface(CInGameIdler& state);

	// 1 yes, 0 no, -1 for a question this interface does not answer.
	int QueryCondition(int type, int kind, int id, const std::string& text) const;
	// Every kind or code not listed does nothing.
	void DoAction(const SAction& action);

	// The country screen's tab a view's code names; -1 for codes of no tab.
	static int TabOfCode(int code);

private:
	int QueryWindow(int kind) const;
	int QuerySelection(int kind, int id, const std::string& text) const;
	void Close(int code);
	void Open(int code);
	void Select(const SAction& action);
	void Deselect(int code);
	void DisbandPlayerUnits();
	// The first unit of the game with that name; null when none is so named.
	static CUnit* FindUnitByName(const std::string& name);
	CInGameViews* Views() const;

	CInGameIdler& m_State;
};
