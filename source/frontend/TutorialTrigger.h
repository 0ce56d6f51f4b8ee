// A condition of a tutorial page: what the player has selected, which views are open or closed, the pause, units
// that are gone or aboard ships, queued constructions and the camera's height, together with ordinary conditions;
// its "page" names the page that follows when it holds.
#pragma once

#include "triggers/AndTrigger.h"

#include <string>
#include <vector>

class CTutorialTrigger : public CAndTrigger
{
public:
	void ReadMember(CScriptReader& reader, int keyword) override;
	// True when every given check and every ordinary condition holds; only ordinary ones when nothing is given.
	bool Evaluate(CScriptScope& scope) const override;

	// The page that follows; -1 for the next index.
	int GetPage() const { return m_Page; }

private:
	bool IsGiven() const;
	bool CheckSelection() const;
	bool CheckWindows() const;
	bool CheckUnits(const CScriptScope& scope) const;
	bool CheckConstructions(const CScriptScope& scope) const;
	bool CheckZoom() const;

	int m_SelectProvince = -1;
	std::string m_SelectArmy;
	std::string m_SelectNavy;
	std::vector<int> m_OpenWindows;
	std::vector<int> m_CloseWindows;
	// -1 not given, else 0 or 1.
	int m_Pause = -1;
	std::vector<std::string> m_UnitNotExist;
	std::string m_Embarked;
	int m_ArmyConstruction = -1;
	int m_NavyConstruction = -1;
	int m_BuildingConstruction = -1;
	int m_ZoomIn = -1;
	int m_ZoomOut = -1;
	int m_Page = -1;
};
