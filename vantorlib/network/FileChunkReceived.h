// The command by which a receiving machine tells every machine how much of its file has arrived.
#pragma once

#include "network/Command.h"

#include "core/FixedPoint.h"

class CFileChunkReceived : public CCommand
{
public:
	CFileChunkReceived();
	// The fraction is carried in thousandths.
	CFileChunkReceived(int32_t user, float fraction, bool done);
	CFileChunkReceived(const CFileChunkReceived& other) = default;

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return m_User != -1; }
	// A machine reports only its own progress.
	bool IsAllowedFrom(int32_t machine) const override { return machine == m_User; }

	int32_t GetUser() const { return m_User; }
	const CFixedPoint& GetUp() const { return m_Up; }
	bool IsDone() const { return m_AnnounceDone; }

private:
	int32_t m_User = -1;
	CFixedPoint m_Up;
	bool m_AnnounceDone = false;
};
