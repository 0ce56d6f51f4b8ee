// The command that gives every machine the same state of the synchronised random stream before a game starts.
#pragma once

#include "network/Command.h"

class CSetRandomCommand : public CCommand
{
public:
	CSetRandomCommand();
	// The stream is seeded anew and moved on by the draw count.
	CSetRandomCommand(int32_t seed, int32_t count);
	CSetRandomCommand(const CSetRandomCommand& other) = default;

	// After the base keys: "seed", "count".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	// A draw count is never negative.
	bool IsValid() const override { return m_Count >= 0; }
	// Only the host seeds the stream.
	bool IsAllowedFrom(int32_t machine) const override;

private:
	int32_t m_Seed = 0;
	int32_t m_Count = 0;
};
