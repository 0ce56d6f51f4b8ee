// A number both ends of a forked test see: made before the fork, written by one process, read by the
// other. The lockstep tests use it to keep a host from playing far ahead of its client: a real host is
// held to the game's speed, while these tests run the days as fast as the machine allows.
#pragma once

#include <atomic>
#include <cstdint>

class CSharedNumber
{
public:
	explicit CSharedNumber(int32_t value);
	~CSharedNumber();
	CSharedNumber(const CSharedNumber&) = delete;
	CSharedNumber& operator=(const CSharedNumber&) = delete;

	void Store(int32_t value);
	int32_t Load() const;

private:
	std::atomic<int32_t>* m_Value = nullptr;
};
