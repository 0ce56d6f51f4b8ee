// The box a tutorial page holds the map camera in: its lowest and highest corner.
#pragma once

#include "core/Matrix.h"
#include "script/Persistent.h"

class CTutorialCameraBox : public CPersistent
{
public:
	void ReadMember(CScriptReader& reader, int keyword) override;

	const SVector3& GetMin() const { return m_Min; }
	const SVector3& GetMax() const { return m_Max; }

private:
	SVector3 m_Min;
	SVector3 m_Max;
};
