/*
 * Copies parsed key tracks and turns a track position into a frame's local matrix. The constructor
 * sorts the keys into slots and takes the period from the latest key. GetFrameMatrix wraps the
 * position, converts it to ticks and has Sample interpolate; a matrix track takes precedence over
 * separate rotation, scale and translation. Key times must ascend within a slot, because Sample
 * searches them by bisection.
 */
#include "graphics/AnimationSet.h"

#include <algorithm>
#include <cmath>

#include "graphics/XFileReader.h"

namespace
{
// The slot of a key type and the floats of one key.
int KeySlot(int type)
{
	return type == 4 ? 3 : type;
}

int KeyFloats(int slot)
{
	static const int FLOATS[4] = {4, 3, 3, 16};
	return FLOATS[slot];
}

// Row-vector rotation of the quaternion (x, y, z, w), normalised first.
SMatrix QuaternionMatrix(float x, float y, float z, float w)
{
	const double length = std::sqrt(static_cast<double>(x) * x + y * y + z * z + w * w);
	SMatrix m;
	// A zero quaternion has no direction to normalise, so the matrix goes back as constructed.
	if (length <= 0.0)
		return m;
	const double qx = x / length, qy = y / length, qz = z / length, qw = w / length;
	m.m[0][0] = static_cast<float>(1 - 2 * (qy * qy + qz * qz));
	m.m[0][1] = static_cast<float>(2 * (qx * qy + qz * qw));
	m.m[0][2] = static_cast<float>(2 * (qx * qz - qy * qw));
	m.m[1][0] = static_cast<float>(2 * (qx * qy - qz * qw));
	m.m[1][1] = static_cast<float>(1 - 2 * (qx * qx + qz * qz));
	m.m[1][2] = static_cast<float>(2 * (qy * qz + qx * qw));
	m.m[2][0] = static_cast<float>(2 * (qx * qz + qy * qw));
	m.m[2][1] = static_cast<float>(2 * (qy * qz - qx * qw));
	m.m[2][2] = static_cast<float>(1 - 2 * (qx * qx + qy * qy));
	return m;
}
}

CAnimationSet::CAnimationSet(const SXAnimationSetData& data, uint32_t ticksPerSecond)
	: m_Name(data.name)
	, m_TicksPerSecond(ticksPerSecond > 0 ? ticksPerSecond : 4800)
{
	double lastTick = 0.0;
	for (const SXAnimationData& animation : data.animations)
	{
		SAnimation& out = m_Animations.emplace_back();
		out.frameName = animation.frameName;
		for (const SXAnimationKeys& keys : animation.keys)
		{
			SKeys& slot = out.keys[KeySlot(keys.type)];
			slot.times.assign(keys.times.begin(), keys.times.end());
			slot.values = keys.values;
			if (!keys.times.empty())
				lastTick = std::max(lastTick, static_cast<double>(*std::max_element(keys.times.begin(), keys.times.end())));
		}
	}
	// A last key at tick 9600 with 4800 ticks per second gives a period of 2 seconds.
	m_Period = lastTick / m_TicksPerSecond;
}

double CAnimationSet::GetPeriodicPosition(double position) const
{
	if (m_Period <= 0.0)
		return 0.0;
	// With a period of 2, position 5 becomes 1 and -0.5 becomes 1.5; fmod keeps the sign of the
	// position, hence the addition.
	const double wrapped = std::fmod(position, m_Period);
	return wrapped < 0.0 ? wrapped + m_Period : wrapped;
}

bool CAnimationSet::Sample(const SKeys& keys, int size, double tick, float* out)
{
	const size_t count = keys.times.size();
	if (count == 0)
		return false;
	// For times 0, 10, 20 and tick 15 this finds key 20, so b is 2, a is 1 and t is 0.5. Tick 25
	// finds none: b is the last key and the clamp holds t at 1. Before the first key a and b are
	// both 0, the span is 0 and the first key is taken.
	const auto next = std::upper_bound(keys.times.begin(), keys.times.end(), tick);
	const size_t b = next == keys.times.end() ? count - 1 : static_cast<size_t>(next - keys.times.begin());
	const size_t a = b == 0 ? 0 : b - 1;
	const double span = keys.times[b] - keys.times[a];
	const double t = span > 0.0 ? std::clamp((tick - keys.times[a]) / span, 0.0, 1.0) : 0.0;
	const float* from = &keys.values[a * static_cast<size_t>(size)];
	const float* to = &keys.values[b * static_cast<size_t>(size)];
	// Quaternions on opposite sides take the short way.
	double sign = 1.0;
	if (size == 4)
	{
		double dot = 0.0;
		for (int i = 0; i < 4; ++i)
			dot += static_cast<double>(from[i]) * to[i];
		sign = dot < 0.0 ? -1.0 : 1.0;
	}
	for (int i = 0; i < size; ++i)
		out[i] = static_cast<float>(from[i] + (sign * to[i] - from[i]) * t);
	return true;
}

bool CAnimationSet::GetFrameMatrix(const std::string& frameName, double position, SMatrix& matrix) const
{
	const auto found = std::find_if(m_Animations.begin(), m_Animations.end(), [&](const SAnimation& a) { return a.frameName == frameName; });
	if (found == m_Animations.end())
		return false;
	const double tick = GetPeriodicPosition(position) * m_TicksPerSecond;
	float values[16];
	if (Sample(found->keys[3], KeyFloats(3), tick, values))
	{
		for (int i = 0; i < 16; ++i)
			matrix.m[i / 4][i % 4] = values[i];
		return true;
	}
	SMatrix result;
	// Rotation keys store w first, while QuaternionMatrix takes it last; it also normalises, which
	// the linear blend needs.
	if (Sample(found->keys[0], 4, tick, values))
		result = QuaternionMatrix(values[1], values[2], values[3], values[0]);
	// Scaling the rows applies the scale before the rotation, as vectors are rows.
	if (Sample(found->keys[1], 3, tick, values))
		for (int row = 0; row < 3; ++row)
			for (int column = 0; column < 3; ++column)
				result.m[row][column] *= values[row];
	if (Sample(found->keys[2], 3, tick, values))
		for (int column = 0; column < 3; ++column)
			result.m[3][column] = values[column];
	matrix = result;
	return true;
}
