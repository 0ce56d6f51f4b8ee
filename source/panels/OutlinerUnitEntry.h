// What the outliner's army and navy rows share: the unit, held by its id and looked up at every use; its short name
// with its control group; its strength, red under attrition; a click that makes it the only unit selected.
#pragma once

#include "panels/OutlinerEntry.h"
#include "script/ObjectRef.h"

class CUnit;

class COutlinerUnitEntry : public COutlinerEntry
{
public:
	// The longest name shown whole; a longer one shows its first characters and "...".
	static constexpr int MAX_NAME_LENGTH = 21;

	// The unit now; null once it is gone.
	CUnit* GetUnit() const;
	// The name and the strength follow the unit when they changed.
	void Update() override;
	CIdPair GetKey() const override { return m_UnitRef.GetPair(); }
	void OnClick() override;
	// The marching mark follows the unit.
	void OnShown() override;

	// Whether the unit loses men or ships to attrition today.
	static bool IsUnderAttrition(const CUnit& unit);
	// The location's name, the next or the last province of the path.
	static std::string GetPathProvinceName(const CUnit& unit, bool last);
	// "OL_COMMANDER" with the leader's name, or "OL_NOCOMMANDER".
	static std::string GetCommanderText(const CUnit& unit);

protected:
	COutlinerUnitEntry(CViewContext& context, CUnit& unit, bool navy);
	// The short name, and the control group in yellow when the unit is in one.
	void UpdateEntryText(const CUnit& unit);

private:
	CObjectRef m_UnitRef;
	std::string m_ShownName;
	int m_ShownStrength = -1;
	int m_ShownGroup = -1;
	bool m_ShownAttrition = false;
	bool m_Navy;
};
