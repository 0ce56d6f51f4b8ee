// A decision taken by a country, for itself or for one of its provinces: every machine checks that it may
// still be taken, reports it, runs its effects from the scope's seed and records it in the history.
#pragma once

#include "effects/ScriptScope.h"
#include "network/Command.h"

#include <string>

class CDecision;

class CExecuteDecisionCommand : public CCommand
{
public:
	// The prototype: no decision, a scope of seed 0.
	CExecuteDecisionCommand();
	CExecuteDecisionCommand(const std::string& decision, const CScriptScope& scope);
	CExecuteDecisionCommand(const CExecuteDecisionCommand& other);

	// After the base keys: "decision" (its name), "scope".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	// A decision of that name whose potential and allow hold in the scope, and a province of the scope on
	// the map.
	bool IsValid() const override;
	// The machine leads the scope's country, or the owner of its province.
	bool IsAllowedFrom(int32_t machine) const override;
	void Execute() override;

	const std::string& GetDecisionName() const { return m_Decision; }
	const CScriptScope& GetScope() const { return m_Scope; }

private:
	void Report(const CDecision& decision);
	void RecordHistory() const;

	std::string m_Decision;
	// Executing resets the scope's generator; IsValid draws from it too.
	mutable CScriptScope m_Scope;
};
