// The computer player's diplomat for one country: how it judges what other countries ask of it, how much it wants a
// war against another country, how far a neighbouring great power threatens it, and its memory of recent requests
// that keeps it from pressing a human player again too soon; and what it asks of others itself, in peace and at war,
// down to the terms that end its wars.
#pragma once

#include "ai/AISubAgent.h"
#include "core/FixedPoint.h"

#include <functional>
#include <memory>
#include <vector>

class CAIKing;
class CCountry;
class CCountryTag;
class CDiplomaticAction;
class CPeaceOffer;
class CProvince;

class CAIDiplomacyAgent : public CAISubAgent
{
public:
	// A draw of the computer player's own generator; never the synchronised stream.
	using Draw = std::function<int()>;

	// What a call to arms asks: the actor wants the recipient in its wars against the listed enemies; the target
	// is the call's own enemy, when it has one.
	struct SCallToArms
	{
		CCountryTag actor;
		CCountryTag recipient;
		std::vector<CCountryTag> enemies;
		CCountryTag target;
	};

	explicit CAIDiplomacyAgent(CAIAgent* owner);
	~CAIDiplomacyAgent() override;

	std::string GetName() const override { return "DiplomacyAgent"; }
	// Listens to the events of war and peace and makes its first pass within three ticks.
	void Activate() override;
	void Stop() override;

	// One pass: the best of the requests worth sending goes out, or at peace a declaration on a war target the
	// country is ready for takes its place.
	void Think() override;
	// Sends the pass's best candidate when its score is above 50, and drops it.
	void SendBestCandidate();
	// Keeps the action as the pass's best candidate when its score beats the best so far; ties keep the earlier.
	void OfferCandidate(std::unique_ptr<CDiplomaticAction> action, float score);
	// The country becomes the war target when the score is above 20 and above the current target's, and for the
	// previous target also above its accumulated score.
	void ConsiderWarTarget(const CCountryTag& country, float score);
	// The requests of peace and war towards every other country.
	void ConsiderDiplomacy(bool atPeace);
	// At war: an expeditionary force asked of a vassal, peace with the enemies, calls to arms to the coalition's
	// partners.
	void ConsiderWartimeActions();
	// Asks the vassal for its strongest army that may serve abroad; the King's wish for one is then spent.
	void RequestExpeditionaryForce(const CCountryTag& ally);
	// The owners of the country's core provinces other than itself.
	void UpdateCoreHolders();

	// Whether and how to end the war with the enemy: annexation, white peace, surrender or a demand.
	void ConsiderPeace(const CCountryTag& enemy);
	// A peace without terms.
	void ProposeWhitePeace(const CCountryTag& enemy);
	// Terms the country gives, priced against the score it concedes; only a player's enemy is offered them.
	void OfferSurrender(const CCountryTag& enemy, bool bothLeaders);
	// Terms the enemy gives, bought with the war score.
	void DemandPeace(const CCountryTag& enemy, bool bothLeaders);

	// Adds the own province the enemy holds that suits it best and returns what ceding it costs; 0 when none is left.
	CFixedPoint AddProvinceToCede(const CCountryTag& enemy, CPeaceOffer& offer) const;
	// How much the country would like a province it owns no wish for.
	float ScoreProvinceForDemand(const CProvince& province) const;
	// The weighted share, in whole percent, of the country's land that others control; its capital weighs a tenth of
	// its cities, at least 5.
	static int GetOccupiedShare(const CCountry& country);
	// The value of the last peace offer built against the country (below 0 for a surrender); 0 when none.
	int GetPeaceValue(const CCountryTag& country) const;

	// The country most worth inviting into the leader's coalition against the opposing one; none with score 0.
	struct SCoalitionCandidate
	{
		CCountryTag country;
		int score = 0;
		// The candidate likes the opposing country too much, or would hardly accept.
		bool needsPersuading = false;
	};
	SCoalitionCandidate FindCoalitionCandidate(const CCountryTag& leader, const CCountryTag& opposing) const;

	const CCountryTag& GetWarTarget() const { return m_WarTarget; }
	float GetWarTargetScore() const { return m_WarTargetScore; }
	int GetRepeatCount() const { return m_Repeat; }
	const std::vector<CCountryTag>& GetCoreHolders() const { return m_CoreHolders; }
	const CDiplomaticAction* GetBestCandidate() const { return m_Best.get(); }
	float GetBestScore() const { return m_BestScore; }

	// The war score of the agent's country against the target, drawing from the agent's generator.
	float EvaluateWar(const CCountryTag& target) const;
	// The threat that a neighbouring great power poses to the agent's country.
	float GetNeighbourThreat(const CCountryTag& neighbour) const;
	// Whether a request of the kind (a keyword token) to the recipient must wait.
	bool IsRequestBlocked(const CCountryTag& recipient, int value, int kind) const;
	// Days since the last request of the kind to the recipient; 0 for kinds without a memory of it.
	int GetDaysSinceRequest(const CCountryTag& recipient, int kind) const;
	// Remembers that the recipient declined, under the access requests.
	void RecordDeclinedRequest(const CCountryTag& recipient, int value) const;

	// The same judgements for any country. They only read the game, so another country's agent may ask them on
	// its own thread with its own generator.
	// War score: -1 when the country does not want or cannot have the war; above 20 a target, above 50 a strong one.
	static float EvaluateWar(const CCountry& country, const CCountryTag& target, const Draw& draw);
	static float GetNeighbourThreat(const CCountry& country, const CCountryTag& neighbour);
	static bool IsRequestBlocked(const CCountry& country, const CCountryTag& recipient, int value, int kind);
	static int GetDaysSinceRequest(const CCountry& country, const CCountryTag& recipient, int kind);
	// Writes {today, value} into the country's memory of access requests to the recipient.
	static void RecordDeclinedRequest(CCountry& country, const CCountryTag& recipient, int value);
	// A computer-run actor remembers the request it sends, under the table of the request's kind: {today, 1000}
	// for coalition invitations, access requests and hand-overs of the lead. Run where the request's command runs,
	// on every machine.
	static void RecordSentRequest(const CDiplomaticAction& action);
	// Draws from the generator of the computer player that leads the country (on the host); 0 where none does.
	static Draw ControllerDraw(const CCountryTag& country);
	// Whole days since the first day of the calendar, as the memory of requests counts them.
	static int GetToday();

	// The chance that the recipient answers a call to arms.
	static int GetCallToArmsAcceptance(const SCallToArms& call);
	// The recipient's base chance of a call to arms, before the defensive bonus and its weariness.
	static int GetCallToArmsBaseChance(const SCallToArms& call);
	// The chance that the recipient joins the coalition side of the original country, invited or asking; the
	// leadership hand-over asks it with skipDominance set.
	static int GetCoalitionAcceptance(const CCountryTag& actor, const CCountryTag& original, const CCountryTag& recipient,
		bool skipDominance, const Draw& draw);
	// The chance that the recipient takes over the lead of the actor's coalition.
	static int GetPromoteAcceptance(const CCountryTag& actor, const CCountryTag& recipient, const Draw& draw);

private:
	CAIKing* King() const;
	// Sends the action through its command, as a player's request goes.
	void Send(CDiplomaticAction& action) const;
	// At peace, declares war on the first of the King's targets the country is ready for and the repeat counter
	// allows; true when a declaration went out.
	bool TryDeclareWar();
	void UpdateWarTargetHistory();
	// Invitations into the coalition the country leads or may found, and the hand-over of its lead.
	void ConsiderCoalition();
	// A member helps its leader recruit by winning the candidate over.
	void ConsiderHelpingLeader();
	// The leader dismisses a member, or a member leaves.
	void ConsiderCoalitionMembers();
	// A peace offer under construction: the terms, the war score left to spend on them (1.000 a percent), the
	// countries whose land may be demanded, whether the enemy's capital is among the terms, and the least extra
	// budget a wanted province would have needed.
	struct SPeaceTerms;
	// The term builders: each adds what the budget covers and charges it.
	// The wanted provinces the country holds or has cores on, best wish first; true when one was added.
	bool AddCoreDemands(const CCountryTag& enemy, SPeaceTerms& terms) const;
	// Provinces within reach of the country's land or ports, by worth for their price.
	void AddProvinceDemands(const CCountryTag& enemy, SPeaceTerms& terms) const;
	void AddBecomeVassalTerm(const CCountryTag& enemy, SPeaceTerms& terms) const;
	void AddReleaseAnnexedTerms(const CCountryTag& enemy, SPeaceTerms& terms) const;
	void AddAnnulTreatiesTerms(const CCountryTag& enemy, SPeaceTerms& terms) const;
	void AddGoldTerm(const CCountryTag& enemy, SPeaceTerms& terms) const;
	void ConsiderTowards(const CCountryTag& other, bool atPeace);
	void ConsiderGuarantee(const CCountryTag& other, bool atPeace);
	void ConsiderAccess(const CCountryTag& other, float war);
	// War subsidies to a hard-pressed country at war; a vassal pays only its overlord.
	void ConsiderSubsidies(const CCountryTag& other);

	std::vector<int> m_PeaceValues;
	std::unique_ptr<CDiplomaticAction> m_Best;
	float m_BestScore = 0.0f;
	CCountryTag m_WarTarget;
	float m_WarTargetScore = 0.0f;
	CCountryTag m_PreviousWarTarget;
	float m_PreviousScore = 0.0f;
	int m_Repeat = 0;
	std::vector<CCountryTag> m_CoreHolders;
};
