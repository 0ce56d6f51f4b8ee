// The shadow map: the depth of what the light sees, drawn into a render target of the shadow size.

parameters
{
	mat4 WorldViewProjectionMatrix;
}

varyings
{
	float depth;
}

vertex
{
	vec4 Depth()
	{
		vec4 position = WorldViewProjectionMatrix * vec4(vantor_Position.xyz, 1.0);
		depth = position.z / position.w;
		return position;
	}
}

fragment
{
	vec4 Depth()
	{
		return vec4(depth, depth, depth, 1.0);
	}
}

technique ShadowMap
{
	pass
	{
		vertex = Depth;
		fragment = Depth;
		ZEnable = true;
		ZWriteEnable = true;
		CullMode = None;
	}
}
