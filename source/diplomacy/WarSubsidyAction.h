// War subsidies offered or withdrawn: the actor starts paying the recipient a sum each month for some months, or
// ends the payments between the two. It needs no answer and takes effect when it runs.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "country/CountryTag.h"

class CWarSubsidyAction
{
public:
	CWarSubsidyAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date, bool start, int duration,
		CFixedPoint amount);

	int GetType() const;
	const char* GetNameKey() const { return m_Start ? "WAR_SUBSIDIES" : "WARSUB_CANCEL"; }
	// A start needs no subsidies between the two, either way, and no negative sum or duration; a cancel needs them.
	bool CheckRules() const;
	// The recipient is at war, not with the actor, and the actor has a whole diplomat.
	bool CanSend() const;
	// Starts or ends the subsidies and moves the relation of the two by the money involved.
	void Execute();

	// The relation change for that money: amount times months times the factor, rounded to whole points.
	static CFixedPoint RelationChange(CFixedPoint amount, int duration, CFixedPoint factor);

	const CCountryTag& GetActor() const { return m_Actor; }
	const CCountryTag& GetRecipient() const { return m_Recipient; }
	bool IsStart() const { return m_Start; }
	int GetDuration() const { return m_Duration; }
	CFixedPoint GetAmount() const { return m_Amount; }

private:
	CCountryTag m_Actor;
	CCountryTag m_Recipient;
	CDate m_Date;
	bool m_Start = true;
	int m_Duration = 0;
	CFixedPoint m_Amount;
};
