// The command by which a sending machine announces a file to its receiver: the transfer's id, the
// file's name, checksum and size, and how the data will travel.
#pragma once

#include "network/Command.h"

#include "core/IdPair.h"

#include <cstdint>
#include <string>

class CLargeFileTransfer;

class CStartFileTransfer : public CCommand
{
public:
	CStartFileTransfer();
	// Addressed to the transfer's peer machine alone.
	CStartFileTransfer(const CLargeFileTransfer& transfer, int32_t carrier);
	CStartFileTransfer(const CStartFileTransfer& other) = default;

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	// The size is at least 0 and no larger than a message may be.
	bool IsValid() const override;
	// Files go from the hosting machine to the others: a client never sends this to the host.
	bool IsAllowedFrom(int32_t) const override { return false; }

	int32_t GetSize() const { return m_Size; }
	const CIdPair& GetHandler() const { return m_Handler; }
	int32_t GetChecksum() const { return m_Checksum; }
	const std::string& GetName() const { return m_Name; }
	int32_t GetCarrier() const { return m_Carrier; }
	// The secret of a stream transfer, written as 16 hexadecimal digits; 0 for none.
	uint64_t GetKey() const { return m_Key; }
	void SetKey(uint64_t key) { m_Key = key; }

	static std::string KeyText(uint64_t key);
	// 0 for a text that is not one to sixteen hexadecimal digits.
	static uint64_t KeyFromText(const std::string& text);

private:
	uint64_t TakeKey();

	int32_t m_Size = -1;
	CIdPair m_Handler;
	int32_t m_Checksum = -1;
	std::string m_Name;
	// 0: the data comes as commands; any other value: over the stream. Unset in the prototype.
	int32_t m_Carrier = -1;
	uint64_t m_Key = 0;
};
