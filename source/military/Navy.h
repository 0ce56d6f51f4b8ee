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

	int GetKind() const override { return SOURCE_NAVY; }
	const CNavy* AsNavy() const override { return this; }
	CNavy* AsNavy() override { return this; }
	bool IsNavy() const override { return true; }
	// The type most of its ships are of (the lowest on a tie); big ships for an empty navy.
	int GetMainType() const override;
	// Ships form one line.
	void AddSubUnits(const std::vector<CSubUnit*>& subUnits) override;
	// Into a land province only into a port of a country it has access to and is at peace with.
	bool CanEnter(const CProvince& province) const override;
	std::string GetSizeText() const override;
	CFixedPoint GetReinforceCost() const override { return CFixedPoint(); }
	CFixedPoint GetMaintenance() const override { return CFixedPoint(); }
	bool IsSupplied() const override { return true; }
	// The carried armies move along; with unload, a navy that arrived at its goal on land sets them ashore.
	void SetLocation(CProvince* province, bool unload) override;

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	const CList<CArmy*>& GetArmies() const { return m_Armies; }
	// Takes the army aboard (leaving any navy that carried it).
	void AddArmy(CArmy* army);
	void RemoveArmy(CArmy* army);
	// Same country, free to sail, and room for the army besides those aboard.
	bool CanTransport(const CArmy& army) const;
	int GetDaysAtSea() const { return m_DaysAtSea; }
	int GetInterceptStart() const { return m_InterceptStart; }

private:
	CList<CArmy*> m_Armies;
	int m_DaysAtSea = 0;
	int m_InterceptStart = 0;
};
