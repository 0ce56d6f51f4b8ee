// War subsidies: the first country pays the second a sum every month for a number of months.
#pragma once

#include "core/FixedPoint.h"
#include "diplomacy/Agreement.h"

class CSubsidiesAgreement : public CAgreement
{
public:
	// The months have run out: start date plus the duration in months is before today.
	bool IsExpired() const override;
	int GetType() const override;
	// Links (unlinks) both relations.
	void Apply() override;
	void Remove() override;
	// The agreement's keys, then "amount" and "duration".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	CFixedPoint GetAmount() const { return m_Amount; }
	void SetAmount(CFixedPoint amount) { m_Amount = amount; }
	int GetDuration() const { return m_Duration; }
	void SetDuration(int months) { m_Duration = months; }

private:
	void Link(CAgreement* agreement) const;

	CFixedPoint m_Amount;
	int m_Duration = 0;
};
