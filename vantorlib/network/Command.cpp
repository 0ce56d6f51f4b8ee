/*
 * Keeps the state that commands share and writes or reads its part of their script block. The
 * target address, the source name and the sender machine are not written here, so a receiver has
 * to set them anew. A derived reader handles its own keys and passes the others to ReadMember,
 * where the chain ends.
 */
#include "network/Command.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CCommand::CCommand(int type)
	: m_Type(type)
	, m_RegistryKey(type)
{
}

CCommand::CCommand(int type, uint32_t targetHost, uint16_t targetPort, bool targetAsynchronous)
	: m_TargetHost(targetHost)
	, m_TargetPort(targetPort)
	, m_Type(type)
	, m_RegistryKey(type)
	, m_TargetAsynchronous(targetAsynchronous)
{
}

// The tick stamp, identity and sender machine go along, so a copy of a stamped command counts as
// stamped too.
CCommand::CCommand(const CCommand& other)
	: CPersistent(other)
	, m_TargetHost(other.m_TargetHost)
	, m_TargetPort(other.m_TargetPort)
	, m_Type(other.m_Type)
	, m_RegistryKey(other.m_Type)
	, m_TickStamp(other.m_TickStamp)
	, m_TargetAsynchronous(other.m_TargetAsynchronous)
	, m_Identity(other.m_Identity)
	, m_SenderMachine(other.m_SenderMachine)
{
}

CCommand::~CCommand() = default;

void CCommand::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_TICKSTAMP, m_TickStamp);
	writer.WriteBool(KEYWORD_ISTARGETASYNCHRONOUS, m_TargetAsynchronous);
	writer.WriteUnsigned(KEYWORD_IDENTITY, m_Identity);
}

void CCommand::ReadMember(CScriptReader& reader, int keyword)
{
	// Only the first member read finds the name empty; one given earlier, as through
	// SetSourceName, is kept.
	if (m_SourceName.empty())
		m_SourceName = reader.GetSourceName();
	switch (keyword)
	{
	case KEYWORD_TICKSTAMP:
		reader.ReadUnsignedShort(m_TickStamp);
		break;
	case KEYWORD_ISTARGETASYNCHRONOUS:
		reader.ReadBool(m_TargetAsynchronous);
		break;
	case KEYWORD_IDENTITY:
		reader.ReadUnsigned(m_Identity);
		break;
	default:
		// A key that no class of the chain knows: its value is passed over without a report.
		reader.SkipValue();
		break;
	}
}

void CCommand::Execute()
{
}
