// A siege: an attacking army against the fortress of a province, with its daily progress.
#pragma once

#include "military/Combat.h"

class CSiege : public CCombat
{
public:
	CSiege() : CCombat(KIND_SIEGE) {}
	// Leaves the province when it is still its siege.
	~CSiege() override;

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// A land side against the garrison side; the province's controller defends.
	void CreateSides() override;
	int GetType() const override;
	void SetLocation(CProvince* province) override;
	bool TryJoin(CUnit* unit) override;
	bool CheckEnd() override { return false; }
	bool IsValid() const override;
	void EndBattle(bool) override {}

	// The sides alone, for loading.
	void CreateSidesForLoading();

	int GetLastResult() const { return m_LastResult; }
	int GetTotal() const { return m_Total; }
	CFixedPoint GetMorale() const { return m_Morale; }

private:
	int m_LastResult = 0;
	int m_Total = 0;
	CFixedPoint m_Morale = CFixedPoint(1);
};
