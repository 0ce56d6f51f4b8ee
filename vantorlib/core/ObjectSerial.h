// A number that names one object for the program's run: drawn when the object is made, never given twice and never
// saved, so a view can keep it from one frame to the next and learn, by finding nothing, that the object is gone.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CObjectSerial
{
public:
	CObjectSerial() : m_Value(Next()) {}
	// A copy is another object, with a number of its own.
	CObjectSerial(const CObjectSerial&) : m_Value(Next()) {}
	CObjectSerial& operator=(const CObjectSerial&) { return *this; }

	std::uint32_t GetValue() const { return m_Value; }

private:
	static std::uint32_t Next()
	{
		static std::atomic<std::uint32_t> last{0};
		return ++last;
	}

	std::uint32_t m_Value;
};

// The object of the list whose serial is the number; null when none is.
template <typename T>
T* FindBySerial(const std::vector<std::unique_ptr<T>>& list, std::uint32_t serial)
{
	const auto found = std::find_if(list.begin(), list.end(), [serial](const std::unique_ptr<T>& item) { return item->GetSerial() == serial; });
	return found != list.end() ? found->get() : nullptr;
}
