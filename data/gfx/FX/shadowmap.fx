// The shadow map: the depth of what the light sees, drawn into a render target of the shadow size.
// "Ground": the shadow a map model casts, its geometry pressed along the light onto the level ground under the model
// (GroundHeight) and darkening what lies there. Each pixel is darkened once however many of the model's faces fall on
// it: the pressed faces share one plane, write its depth and only a nearer one passes.

parameters
{
	mat4 WorldViewProjectionMatrix;
	mat4 WorldMatrix;
	mat4 ViewProjectionMatrix;
	vec4 LightDirection = vec4(-0.4, -1.0, 0.3, 0.0);
	float GroundHeight = 0.0;
	vec4 ShadowShade = vec4(0.45, 0.47, 0.52, 1.0);
}

varyings
{
	float depth;
}

common
{
	// A low sun would stretch a shadow without end: the fall is taken at least this steep.
	const float LOWEST_FALL = 0.35;
}

vertex
{
	vec4 Depth()
	{
		vec4 position = WorldViewProjectionMatrix * vec4(vantor_Position.xyz, 1.0);
		depth = position.z / position.w;
		return position;
	}

	vec4 Pressed()
	{
		vec4 world = WorldMatrix * vec4(vantor_Position.xyz, 1.0);
		vec3 light = normalize(LightDirection.xyz);
		float along = (world.y - GroundHeight) / min(light.y, -LOWEST_FALL);
		world.xyz -= light * along;
		world.y = GroundHeight;
		depth = 0.0;
		return ViewProjectionMatrix * vec4(world.xyz, 1.0);
	}
}

fragment
{
	vec4 Depth()
	{
		return vec4(depth, depth, depth, 1.0);
	}

	vec4 Shade()
	{
		return ShadowShade;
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

technique Ground
{
	pass
	{
		vertex = Pressed;
		fragment = Shade;
		ZEnable = true;
		ZWriteEnable = true;
		ZFunc = Less;
		AlphaBlendEnable = true;
		SrcBlend = Zero;
		DestBlend = SrcColor;
		CullMode = None;
	}
}
