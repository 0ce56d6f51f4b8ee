// Commands, a session event recorder, the game version and a log capture for the tests of commands,
// sessions and nodes.
#pragma once

#include "core/Logger.h"
#include "network/Command.h"
#include "network/CommandRegistry.h"
#include "network/SessionListener.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/Version.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// What executed test commands did, in order.
struct SExecution
{
	uint32_t identity;
	int32_t sender;
	int value;
};

// A command with one member "value" (the keyword "size"); whether it is valid and journaled is
// decided per test through the globals below.
class CTestCommand : public CCommand
{
public:
	explicit CTestCommand(int type = KEYWORD_STARTGAME, int value = 0)
		: CCommand(type)
		, m_Value(value)
	{
	}

	static std::vector<SExecution>& Executed()
	{
		static std::vector<SExecution> executed;
		return executed;
	}
	// Whether commands of the given value may run; all may by default.
	static std::function<bool(const CTestCommand&)>& Validity()
	{
		static std::function<bool(const CTestCommand&)> validity;
		return validity;
	}
	// Called at each execution, after the record is made.
	static std::function<void(const CTestCommand&)>& OnExecute()
	{
		static std::function<void(const CTestCommand&)> onExecute;
		return onExecute;
	}

	void WriteMembers(CScriptWriter& writer) const override
	{
		if (m_Value != 0)
			writer.WriteInt(KEYWORD_SIZE, m_Value);
		CCommand::WriteMembers(writer);
	}
	void ReadMember(CScriptReader& reader, int keyword) override
	{
		if (keyword == KEYWORD_SIZE)
			reader.ReadInt(m_Value);
		else
			CCommand::ReadMember(reader, keyword);
	}
	void Execute() override
	{
		Executed().push_back({GetIdentity(), GetSenderMachine(), m_Value});
		if (OnExecute())
			OnExecute()(*this);
	}
	bool ShouldStoreForSynch() const override { return GetType() != KEYWORD_DAILY_TICK; }
	CCommand* Clone(std::string sourceName) const override
	{
		CTestCommand* clone = new CTestCommand(*this);
		clone->SetSourceName(std::move(sourceName));
		return clone;
	}
	bool IsValid() const override { return !Validity() || Validity()(*this); }

	int GetValue() const { return m_Value; }

private:
	int m_Value;
};

// Registers test prototypes for "startgame" (journaled) and "daily_tick" (not journaled) and
// forgets them again; clears the execution record.
class CTestCommandRegistry
{
public:
	CTestCommandRegistry()
	{
		CommandRegistryDeleteAll();
		RegisterCommandPrototype(new CTestCommand(KEYWORD_STARTGAME));
		RegisterCommandPrototype(new CTestCommand(KEYWORD_DAILY_TICK));
		CTestCommand::Executed().clear();
		CTestCommand::Validity() = nullptr;
		CTestCommand::OnExecute() = nullptr;
	}
	~CTestCommandRegistry()
	{
		CommandRegistryDeleteAll();
		CTestCommand::Validity() = nullptr;
		CTestCommand::OnExecute() = nullptr;
	}
};

// The version every test machine runs unless a test sets another.
inline CVersion GameVersion()
{
	CVersion version("Talvora");
	version.SetExecutable(1201);
	version.SetData(3407);
	return version;
}

// The session events a listener heard, in order.
struct CEventRecorder : CSessionListener
{
	std::vector<int> events;
	void OnSessionEvent(int event) override { events.push_back(event); }
};

// Collects every log line while it lives; safe when several threads log.
class CLogCapture : public CLogger
{
public:
	struct SLine
	{
		uint32_t channel;
		std::string source;
		std::string text;
	};

	static CLogCapture* Install()
	{
		CLogCapture* capture = new CLogCapture;
		SetLogger(capture);
		return capture;
	}
	static void Remove() { SetLogger(nullptr); }

	void Write(uint32_t channel, const std::string& sourceFile, int, const std::string& text) override
	{
		std::lock_guard<std::mutex> lock(m_Mutex);
		m_Lines.push_back({channel, sourceFile, text});
	}
	int Count(const std::string& part) const
	{
		std::lock_guard<std::mutex> lock(m_Mutex);
		int count = 0;
		for (const SLine& line : m_Lines)
			count += line.text.find(part) != std::string::npos ? 1 : 0;
		return count;
	}
	// Only while no other thread logs.
	const std::vector<SLine>& GetLines() const { return m_Lines; }

private:
	mutable std::mutex m_Mutex;
	std::vector<SLine> m_Lines;
};
