// The command that carries one piece of a file sent as commands.
#pragma once

#include "network/Command.h"

#include "core/ByteBuffer.h"
#include "core/IdPair.h"

class CLargeFileTransfer;

class CSendFileChunk : public CCommand
{
public:
	CSendFileChunk();
	// Addressed to the transfer's peer machine alone.
	CSendFileChunk(const CLargeFileTransfer& transfer, const CByteBuffer& chunk);
	CSendFileChunk(const CSendFileChunk& other) = default;

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	// The chunk holds at least one byte and no more than a chunk may.
	bool IsValid() const override;
	// Files go from the hosting machine to the others: a client never sends this to the host.
	bool IsAllowedFrom(int32_t) const override { return false; }

	const CByteBuffer& GetData() const { return m_Data; }
	const CIdPair& GetHandler() const { return m_Handler; }

private:
	CByteBuffer m_Data;
	CIdPair m_Handler;
};
