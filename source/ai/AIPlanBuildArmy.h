// The computer's standing plan to raise its country's forces: on each think it recruits regiments, orders a warship
// or orders a transport, in a rotation the country's memory can cut short, then checks the upkeep against the
// income and, in peace, disbands the weakest regiment or ship while the upkeep is too high. It only posts commands.
#pragma once

#include "ai/AIPlan.h"
#include "core/FixedPoint.h"

#include <array>

class CBrigade;
class CCountry;
class CProvince;

class CAIPlanBuildArmy : public CAIPlan
{
public:
	static constexpr float PRIORITY = 9999.0f;
	static constexpr int NUM_TYPES = 11;
	using TypeArray = std::array<int, NUM_TYPES>;
	using WeightArray = std::array<float, NUM_TYPES>;

	explicit CAIPlanBuildArmy(CAIAgent* owner) : CAIPlan(owner) {}

	int GetType() const override { return PLAN_BUILDARMY; }
	void Activate() override;
	void Think() override;

	void BuildTransport();
	void BuildWarship();
	void Recruit();
	void CheckUpkeep();
	void DisbandWeakest();
	WeightArray ComputeTypeWeights(const TypeArray& counts) const;

	int GetRotationCounter() const { return m_RotationCounter; }
	void SetRotationCounter(int counter) { m_RotationCounter = counter; }
	bool IsOverBudget() const { return m_OverBudget; }
	void SetOverBudget(bool overBudget) { m_OverBudget = overBudget; }
	int GetSpareManpower() const { return m_SpareManpower; }
	void SetSpareManpower(int manpower) { m_SpareManpower = manpower; }

	// Upkeep x 1000 / the estimated monthly income; -1 without income.
	static int GetUpkeepRatio(const CCountry& country);
	// Whether the money blocks recruiting: never for a country without forces, one losing more than one province in
	// twenty, or one whose upkeep is at most three quarters of its income; always above five quarters; in between
	// only with less money than a year's upkeep.
	static bool BlocksRecruiting(int forces, int owned, int occupied, int ratio, float spendable, CFixedPoint upkeep);
	// The manpower (whole) above what the country's units need to keep and to fill them again.
	static int ComputeSpareManpower(const CCountry& country);

protected:
	// A draw below the span from the country's controller generator.
	virtual int DrawBelow(int span) const;
	// What the King's defence plans and the Admiral know: whether the capital plan wants regiments and how many
	// it holds, and the Admiral's home ports. Nothing without a King or an Admiral.
	virtual bool IsCapitalPlanShort() const;
	virtual int GetCapitalPlanRegiments() const;
	virtual bool IsHomePort(const CProvince& province) const;
	// The King's occupied provinces: owned ones another country holds.
	virtual int GetOccupiedProvinceCount() const;

private:
	float GetSpendable() const;
	void Spend(float money);
	bool PassesShipBudget(const CCountry& country) const;
	// 500 less the build time there and the days left of the items already queued.
	static float PortScore(const CCountry& country, const CBrigade& brigade, const CProvince& province);
	void PostBuild(CCountry& country, const CBrigade& brigade, CProvince& province);
	bool IsUsable(const CCountry& country, const CProvince& province) const;

	int m_RotationCounter = 0;
	bool m_OverBudget = false;
	int m_SpareManpower = 0;
};
