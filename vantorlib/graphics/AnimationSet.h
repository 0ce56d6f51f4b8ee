// An animation set of an ".x" model: for each frame it moves, keys of rotation, scale and translation (or whole
// matrices) over a period; it loops.
#pragma once

#include <string>
#include <vector>

#include "core/Matrix.h"

struct SXAnimationSetData;

class CAnimationSet
{
public:
	CAnimationSet(const SXAnimationSetData& data, uint32_t ticksPerSecond);

	const std::string& GetName() const { return m_Name; }
	// Seconds from the first tick to the last key of any of its animations.
	double GetPeriod() const { return m_Period; }
	// The set's time of a track position: the position wrapped into the period.
	double GetPeriodicPosition(double position) const;
	// The local matrix of the frame at the position (scale, then rotation, then translation); false when the set
	// does not move the frame.
	bool GetFrameMatrix(const std::string& frameName, double position, SMatrix& matrix) const;

private:
	struct SKeys
	{
		std::vector<double> times;
		std::vector<float> values;
	};
	struct SAnimation
	{
		std::string frameName;
		// By key type: 0 rotation, 1 scale, 2 translation, 4 matrix (slot 3).
		SKeys keys[4];
	};

	// The values at the tick, interpolated between the keys around it; false when there are no keys.
	static bool Sample(const SKeys& keys, int size, double tick, float* out);

	std::string m_Name;
	double m_TicksPerSecond;
	double m_Period = 0.0;
	std::vector<SAnimation> m_Animations;
};
