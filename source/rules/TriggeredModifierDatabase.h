// The triggered modifiers of "triggered_modifiers.txt", by name and in reading order.
#pragma once

#include "core/HashTable.h"
#include "rules/TriggeredModifier.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CScriptReader;

class CTriggeredModifierDatabase
{
public:
	static constexpr int BUCKET_COUNT = 511;

	static CTriggeredModifierDatabase* GetInstance();
	static void DestroyInstance();

	~CTriggeredModifierDatabase();
	CTriggeredModifierDatabase(const CTriggeredModifierDatabase&) = delete;
	CTriggeredModifierDatabase& operator=(const CTriggeredModifierDatabase&) = delete;

	// Replaces the list with the definitions of the file and logs one line per definition on the setup
	// channel. Definitions of an earlier read stay alive until the database goes.
	void ReadFile(CScriptReader& reader);

	// The definition of exactly that name (the later of two alike), or null.
	const CTriggeredModifier* GetModifier(const std::string& name) const;
	// Every definition in reading order, both of two alike.
	const std::vector<const CTriggeredModifier*>& GetModifiers() const { return m_Modifiers; }
	// Some definition's conditions read a computer player's memory.
	bool AnyReadsComputerMemory() const;

private:
	struct SScriptNameKey
	{
		using Key = std::string;
		static const std::string& GetKey(const CTriggeredModifier& modifier) { return modifier.GetScriptName(); }
		static std::uint32_t Hash(const std::string& key) { return StringHash(key); }
	};

	CTriggeredModifierDatabase();

	CHashTable<CTriggeredModifier, SScriptNameKey> m_Table;
	std::vector<const CTriggeredModifier*> m_Modifiers;
	std::vector<std::unique_ptr<CTriggeredModifier>> m_Owned;
};
