/*
 * Keeps one table of prototype commands for the whole process and makes new commands by cloning
 * the prototype found under a keyword. Registration has to come before the first read that needs
 * the keyword. Nothing here locks, so prototypes must not be registered or cleared while another
 * thread looks one up.
 */
#include "network/CommandRegistry.h"

#include "core/HashTable.h"
#include "core/Log.h"
#include "network/Command.h"
#include "script/ScriptReader.h"

namespace
{
	struct SRegistryKeyRule
	{
		using Key = std::int32_t;
		static std::int32_t GetKey(const CCommand& command) { return command.GetRegistryKey(); }
		// A negative key wraps to a large unsigned value: -1 hashes to 4294967295.
		static std::uint32_t Hash(std::int32_t key) { return static_cast<std::uint32_t>(key); }
	};

	using CPrototypeTable = IntHashTable<CCommand, SRegistryKeyRule>;

	// The registry owns its prototypes: those still registered when the program ends, also by exit() on
	// a path that never reaches the shutdown, go with it.
	struct SPrototypeRegistry
	{
		CPrototypeTable table{511};
		SPrototypeRegistry() = default;
		SPrototypeRegistry(const SPrototypeRegistry&) = delete;
		SPrototypeRegistry& operator=(const SPrototypeRegistry&) = delete;
		~SPrototypeRegistry() { table.DeleteValues(); }
	};

	CPrototypeTable& GetPrototypes()
	{
		// Built on the first call, so registering from another file's static initialiser already
		// finds a table.
		static SPrototypeRegistry registry;
		return registry.table;
	}
}

void RegisterCommandPrototype(CCommand* prototype)
{
	GetPrototypes().Insert(prototype);
}

const CCommand* FindCommandPrototype(int keyword)
{
	return GetPrototypes().FindByKey(keyword);
}

int GetCommandPrototypeCount()
{
	return GetPrototypes().GetCount();
}

CCommand* CommandFactoryCreate(CScriptReader& reader, int keyword)
{
	const CCommand* prototype = FindCommandPrototype(keyword);
	if (prototype == nullptr)
	{
		CLog("order", __LINE__, LOG_KERNEL_RELEASE) << "Couldn't find command " << keyword << std::endl;
		return nullptr;
	}
	return prototype->Clone(reader.GetSourceName());
}

void CommandRegistryDeleteAll()
{
	// Deleting comes first, since after Clear the table no longer leads to the prototypes.
	GetPrototypes().DeleteValues();
	GetPrototypes().Clear();
}

void CommandRegistryClear()
{
	GetPrototypes().Clear();
}
