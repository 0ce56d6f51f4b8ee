// A model placed on the map by hand, read from the map's static objects file: its mesh type, where it stands,
// its rotation (kept, not applied) and its scale.
#pragma once

#include <string>

#include "core/Matrix.h"
#include "script/Persistent.h"

class CRenderObject;

class CMapStaticObject : public CPersistent
{
public:
	// "type", "position", "rotation" and "scale"; another key is reported and skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::string& GetTypeName() const { return m_Type; }
	const SVector3& GetPosition() const { return m_Position; }
	const SVector3& GetRotation() const { return m_Rotation; }
	float GetScale() const { return m_Scale; }
	CRenderObject* GetRenderObject() const { return m_Object; }
	void SetRenderObject(CRenderObject* object) { m_Object = object; }

private:
	std::string m_Type;
	SVector3 m_Position;
	SVector3 m_Rotation;
	float m_Scale = 1.0f;
	CRenderObject* m_Object = nullptr;
};
