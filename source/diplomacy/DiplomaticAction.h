// One thing a country does to, or asks of, another country. It never changes the game where it is made: the sender
// wraps it in a "diplomaticactioncommand", which every machine runs; a request comes back the same way with its
// answer set.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "script/Persistent.h"

#include <memory>
#include <string>

class CCountry;
class CDiplomaticActionCommand;
class CIdlerServices;
class CMessageParameterList;
class CProvince;

class CDiplomaticAction : public CPersistent
{
public:
	// Answer stages: a new request (or an action that needs no answer), declined, accepted.
	static constexpr int ANSWER_PENDING = 0;
	static constexpr int ANSWER_DECLINED = 1;
	static constexpr int ANSWER_ACCEPTED = 2;

	// "---" for every tag and the null date for both dates: the blank action a reader fills.
	CDiplomaticAction();
	// The original country is the actor; a new request with the positive form.
	CDiplomaticAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date);
	~CDiplomaticAction() override = default;

	// "type" (the answer), "actor", "original", "recipient", "date", "value" and "last_command_date"; an action's own
	// keys follow.
	void WriteMembers(CScriptWriter& writer) const override;
	// The base keys in any order; tags name countries of the database, anything else is reported and skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Stamps the last command date with today and wraps a copy in a command.
	std::unique_ptr<CDiplomaticActionCommand> MakeCommand();

	// What the action does on every machine, at each answer stage.
	virtual void Execute() = 0;
	// The localised name key followed by "TITLE".
	virtual std::string GetTitle() const;
	// The text of the action's button: why it cannot be sent now, else what it would do.
	virtual std::string GetTooltip() const = 0;
	// The text that describes the proposal.
	virtual std::string GetDescription() const = 0;
	// Whether the rules of the game allow the action between the two countries now.
	virtual bool CheckRules() const = 0;
	// Whether the actor can send it now: at least one whole diplomat.
	virtual bool CanSend() const;
	// The keyword token of the action.
	virtual int GetType() const = 0;
	virtual std::unique_ptr<CDiplomaticAction> Clone() const = 0;
	// The chance from 0 to 100 that a computer-run recipient accepts.
	virtual int GetAcceptance() const = 0;
	// Whether the recipient must answer.
	virtual bool NeedsAnswer() const = 0;
	// Shows an unanswered request to the local player; answers and one-way actions show nothing.
	virtual void ShowRequest(CIdlerServices& idler) const;
	virtual const char* GetNameKey() const = 0;
	// The request is accepted without asking.
	virtual bool IsAutoAccepted() const { return false; }

	// The shared first part of the tooltips: "ENROUTE" while the actor's diplomat travels to the recipient, else
	// "NODIPLOMATS" below one whole diplomat; false, with the text untouched, when neither applies.
	bool GetDiplomatText(std::string& text) const;
	// The same offer: every member but the answer and the last command date agrees.
	bool HasSameTerms(const CDiplomaticAction& other) const;

	// The actor, who is also the original country, and the recipient of a blank action.
	void SetCountries(const CCountryTag& actor, const CCountryTag& recipient);

	const CCountryTag& GetActor() const { return m_Actor; }
	const CCountryTag& GetOriginal() const { return m_Original; }
	const CCountryTag& GetRecipient() const { return m_Recipient; }
	int GetAnswer() const { return m_Answer; }
	void SetAnswer(int answer) { m_Answer = answer; }
	const CDate& GetDate() const { return m_Date; }
	void SetDate(const CDate& date) { m_Date = date; }
	const CDate& GetLastCommandDate() const { return m_LastCommandDate; }
	void SetLastCommandDate(const CDate& date) { m_LastCommandDate = date; }
	bool GetValue() const { return m_Value; }
	void SetValue(bool value) { m_Value = value; }

protected:
	CDiplomaticAction(const CDiplomaticAction& other) = default;

	// The countries of the tags; null for a tag that names no country.
	CCountry* GetActorCountry() const;
	CCountry* GetRecipientCountry() const;
	// The actor and the recipient are two different countries of the game.
	bool HasTwoCountries() const;
	// The news of the action: the local player's country's message parameters, then ACTOR, RECIPIENT and MESSENGER
	// (the localised messenger key).
	CMessageParameterList MakeNewsParameters(const char* messengerKey) const;
	// The key of three that fits the local player's country: the first when it is the country named first, the
	// second when it is the one named second, else the third.
	static const char* ChooseNewsType(const CCountryTag& first, const CCountryTag& second, const char* firstType,
		const char* secondType, const char* otherType);
	// What a prestige cost takes: the defines give costs either as negative or as positive numbers.
	static CFixedPoint PrestigeCost(CFixedPoint cost);
	// The country's prestige is at least the cost, read as a negative value.
	static bool CanAffordPrestige(const CCountry& country, CFixedPoint cost);
	// Posts the news from the actor to the recipient.
	void PostNews(const char* type, const CMessageParameterList& parameters, CProvince* province) const;
	// Posts the news of the three types that fits the local player's country (the original country first, the
	// recipient second) with the usual parameters: in the recipient's capital for the first type, in the actor's
	// otherwise.
	void PostNewsAtCapital(const char* firstType, const char* secondType, const char* otherType) const;

private:
	CCountryTag m_Actor;
	CCountryTag m_Original;
	CCountryTag m_Recipient;
	int m_Answer = ANSWER_PENDING;
	CDate m_Date;
	CDate m_LastCommandDate;
	bool m_Value = true;
};
