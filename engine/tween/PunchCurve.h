#pragma once
// The shape of a punch: a swing out along the punch vector and back, repeated
// with shrinking strength, that settles exactly where it began.

namespace Engine {

// Share of the punch vector applied at `progress` (0..1, clamped): swings of
// sin shape, `vibrato` full oscillations (0 gives one swing out and back), each
// half-swing weaker than the one before. Swings against the punch direction are
// scaled by `elasticity` (0: never past the start, 1: as far back as forward).
// The first swing reaches the full punch; 0 at progress 0 and 1, exactly.
double PunchCurve(double progress, int vibrato, float elasticity);

}  // namespace Engine
