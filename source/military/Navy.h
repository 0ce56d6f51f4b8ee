// A naval unit: ships in one line under an admiral, carrying armies from port to port.
#pragma once

#include "core/List.h"
#include "military/Unit.h"

class CArmy;

class CNavy : public CUnit
{
public:
	CNavy() = default;
	// The armies aboard are carried no longer.
	~CNavy() override;

	int GetKind() const override { return 1; }
	const CNavy* AsNavy() const override { return this; }
	CNavy* AsNavy() override { return this; }
	bool IsNavy() const override { return true; }

	const CList<CArmy*>& GetArmies() const { return m_Armies; }
	// Takes the army aboard (leaving any navy that carried it).
	void AddArmy(CArmy* army);
	void RemoveArmy(CArmy* army);

private:
	CList<CArmy*> m_Armies;
};
