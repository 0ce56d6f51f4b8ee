// A one-byte spin lock for the few instructions of drawing an id and similar tiny sections.
#pragma once

#include <atomic>
#include <cstdint>

using SpinLockByte = std::atomic<uint8_t>;

// Spins with a growing back-off, then yields the time slice between attempts.
void SpinLockAcquire(SpinLockByte& lock);
void SpinLockRelease(SpinLockByte& lock);

// Holds a spin lock for the lifetime of a scope.
class CSpinLockGuard
{
public:
	explicit CSpinLockGuard(SpinLockByte& lock) : m_Lock(lock) { SpinLockAcquire(m_Lock); }
	~CSpinLockGuard() { SpinLockRelease(m_Lock); }
	CSpinLockGuard(const CSpinLockGuard&) = delete;
	CSpinLockGuard& operator=(const CSpinLockGuard&) = delete;

private:
	SpinLockByte& m_Lock;
};
