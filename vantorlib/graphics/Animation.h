// A keyframe animation of a skeleton: per joint a default pose and the channels it animates, and packed samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A joint's pose: rotation quaternion x, y, z, w, translation and uniform scale.
struct SJointTransform
{
	float rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
	float translation[3] = {};
	float scale = 1.0f;
};

// What an animation is made from: one sample per frame and animated joint, frame by frame.
struct SAnimationDescription
{
	std::string name;
	int jointCount = 0;
	int frameCount = 0;
	float framesPerSecond = 0.0f;
	std::vector<SJointTransform> defaults;
	// Per joint: bit 0 translation, bit 1 rotation, bit 2 scale animated.
	std::vector<uint8_t> channels;
	std::vector<SJointTransform> samples;
};

// The spherical blend from q0 to q1 by t, through the shorter way, not normalised.
void SlerpQuaternion(const float* q0, const float* q1, float t, float* out);

class CAnimation
{
public:
	enum EChannel : uint8_t
	{
		CHANNEL_TRANSLATION = 1,
		CHANNEL_ROTATION = 2,
		CHANNEL_SCALE = 4,
	};

	// Packs the flagged channels of the samples; samples missing at the end read as the defaults.
	explicit CAnimation(const SAnimationDescription& description);

	const std::string& GetName() const { return m_Name; }
	int GetJointCount() const { return m_JointCount; }
	int GetFrameCount() const { return m_FrameCount; }
	float GetFramesPerSecond() const { return m_FramesPerSecond; }
	double GetFrameDuration() const { return m_FrameDuration; }
	int GetStride() const { return m_Stride; }
	uint8_t GetChannels(int joint) const { return m_Channels[joint]; }
	const SJointTransform& GetDefault(int joint) const { return m_Defaults[joint]; }
	// The packed floats of a frame.
	const float* GetFrame(int frame) const { return &m_Samples[static_cast<size_t>(frame) * m_Stride]; }

	// The floats a joint with those channels takes in a frame.
	static int ChannelFloats(uint8_t channels);

private:
	std::string m_Name;
	int m_JointCount;
	int m_FrameCount;
	float m_FramesPerSecond;
	double m_FrameDuration;
	std::vector<SJointTransform> m_Defaults;
	std::vector<uint8_t> m_Channels;
	std::vector<float> m_Samples;
	int m_Stride = 0;
};
