// Small helpers the engine uses beside its containers: searching, extending, erasing from and walking vectors,
// clamping floats, rounding up to a power of two.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Whether the vector holds an element equal to the value.
template <class T, class U>
bool VectorContains(const std::vector<T>& vector, const U& value)
{
	return std::find(vector.begin(), vector.end(), value) != vector.end();
}

// Appends the value unless the vector already holds it.
template <class T>
void VectorAddOnce(std::vector<T>& vector, const T& value)
{
	if (!VectorContains(vector, value))
	{
		vector.push_back(value);
	}
}

// Moves every later element one place forward and drops the last; false when the position is not an element.
template <class T>
bool VectorEraseAt(std::vector<T>& vector, typename std::vector<T>::const_iterator position)
{
	if (vector.empty() || position < vector.cbegin() || position >= vector.cend())
	{
		return false;
	}
	vector.erase(position);
	return true;
}

// Calls the function with every element present before the first call, in order; elements
// the function appends are not visited, and the walk stops early if it removes some.
template <class T, class Function>
void VectorForEach(std::vector<T*>& vector, Function function)
{
	const std::size_t count = vector.size();
	for (std::size_t i = 0; i < count && i < vector.size(); ++i)
	{
		function(vector[i]);
	}
}

// A lower bound above the value wins even over a smaller upper bound.
inline float& ClampFloat(float& value, float lower, float upper)
{
	if (lower > value)
	{
		value = lower;
	}
	else if (value > upper)
	{
		value = upper;
	}
	return value;
}

// The smallest power of two not below the value, from 1 (texture sizes).
inline int NextPowerOfTwo(int value)
{
	int power = 1;
	while (power < value)
	{
		power *= 2;
	}
	return power;
}
