// The one rule for a seed, wherever it comes from (the address, a link, a
// kept game): a whole number from 0 to 4294967295, in decimal digits; a
// seed read is given back without leading zeros. A game is a seed and
// every piece typed (null for the end of input).

const largestSeed = 4294967295n;

// The seed `text` names, or null when it names none.
export function seedOf(text) {
  if (typeof text !== 'string' || !/^\d{1,20}$/.test(text) || BigInt(text) > largestSeed) {
    return null;
  }
  return String(BigInt(text));
}

// The words for a seed that cannot be used, cut short when long.
export function seedProblem(text) {
  const shown = text.length > 40 ? `${text.slice(0, 40)}…` : text;
  return (
    `The address asks for seed “${shown}”, but a seed is a whole number from 0 to ` +
    `4294967295; this is a new session with a seed of its own.`
  );
}

// The seed an address's query names, or null with the reason it cannot
// be used.
export function seedOfQuery(search) {
  const text = new URLSearchParams(search).get('seed');
  if (text === null) {
    return { seed: null, problem: null };
  }
  const seed = seedOf(text);
  return seed === null ? { seed: null, problem: seedProblem(text) } : { seed, problem: null };
}

// A game as the page keeps it, or null when it is not one. The pieces are
// looked at one by one: a game may hold a million.
export function sessionOf(saved) {
  if (saved === null || typeof saved !== 'object' || !Array.isArray(saved.typed)) {
    return null;
  }
  const seed = seedOf(saved.seed);
  if (seed === null) {
    return null;
  }
  for (const piece of saved.typed) {
    if (piece !== null && typeof piece !== 'string') {
      return null;
    }
  }
  return { seed, typed: saved.typed };
}
