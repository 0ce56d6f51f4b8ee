// War subsidies offered or withdrawn: the actor starts paying the recipient a sum each month for some months, or
// ends the payments between the two. It needs no answer and takes effect when it runs.
#pragma once

#include "core/FixedPoint.h"
#include "diplomacy/DiplomaticAction.h"

class CWarSubsidyAction : public CDiplomaticAction
{
public:
	CWarSubsidyAction() = default;
	// With start set the positive form, which starts the payments; otherwise the cancelling form.
	CWarSubsidyAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date, bool start, int duration,
		CFixedPoint amount);

	// The base keys, then "duration" and "amount".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Starts or ends the subsidies, moves the relation of the two by the money involved, and posts the news.
	void Execute() override;
	// The diplomat texts, else "WAR_SUBSIDY_TIP" or "CANCEL_WAR_SUBSIDY_TIP".
	std::string GetTooltip() const override;
	// Empty for a start; "CANCELWARSUBDESC" for a cancel.
	std::string GetDescription() const override;
	// A start needs no subsidies between the two, either way, and no negative sum or duration; a cancel needs them.
	bool CheckRules() const override;
	// The recipient is at war, not with the actor, and the actor has a whole diplomat.
	bool CanSend() const override;
	int GetType() const override;
	std::unique_ptr<CDiplomaticAction> Clone() const override;
	int GetAcceptance() const override { return 0; }
	bool NeedsAnswer() const override { return false; }
	const char* GetNameKey() const override { return IsStart() ? "WAR_SUBSIDIES" : "WARSUB_CANCEL"; }

	// The relation change for that money: amount times months times the factor, rounded to whole points.
	static CFixedPoint RelationChange(CFixedPoint amount, int duration, CFixedPoint factor);

	bool IsStart() const { return GetValue(); }
	int GetDuration() const { return m_Duration; }
	CFixedPoint GetAmount() const { return m_Amount; }
	// The offer's terms: the sum paid each month and for how many months.
	void SetTerms(CFixedPoint amount, int duration)
	{
		m_Amount = amount;
		m_Duration = duration;
	}

protected:
	CWarSubsidyAction(const CWarSubsidyAction& other) = default;

private:
	void Start(CCountry& actor);
	void Cancel(CCountry& actor, const CCountry& recipient);
	void PostSubsidyNews(const char* recipientType, const char* actorType, const char* otherType, CFixedPoint relation) const;

	int m_Duration = 0;
	CFixedPoint m_Amount;
};
