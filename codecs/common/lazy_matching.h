// The parsing loop of the fast encoders of methods 2 and 4: greedy or one-step lazy matching over
// a sliding input, with the match search and the output left to the encoder.
//
// Greedy: the match found at a position is sent. One-step lazy: a match shorter than the lazy
// length is sent only when the next position offers no longer one; else a literal goes out and
// the next position's match is weighed the same way. The positions inside a sent match are
// linked into the search's structures without a search.
#pragma once

#include <algorithm>
#include <cstdint>

#include "codecs/common/sliding_input.h"

namespace codecs {

// A match: its length (below the shortest match: none) and distance.
struct TFoundMatch {
  int length;
  int distance;
};

// How the loop parses.
struct TLazyParse {
  int leastMatch;  // the shortest match sent
  int mostMatch;   // the longest match searched for
  bool lazy;       // one-step lazy, else greedy
  int lazyLength;  // a match this long is sent without looking at the next position
};

// Parses the whole of input, loaded from its start and not empty. finder offers
// `TFoundMatch FindAndLink(int32_t p, int maxLength)` (the longest match at p of at most maxLength
// bytes, p then linked) and `void Link(int32_t p)` (p linked without a search); sink offers
// `void Literal(uint8_t byte)` and `void Match(TFoundMatch m)`.
template <typename Finder, typename Sink>
void ParseLazily(TSlidingInput& input, const TLazyParse& parse, Finder& finder, Sink& sink) {
  int32_t p = 0;
  bool carried = false;  // `pending` holds the match already searched at p
  TFoundMatch pending{0, 0};
  while (p < input.End()) {
    if (!input.Ended() && p + 1 >= input.SafeEnd()) {
      input.Load(p);
      continue;
    }
    const int32_t end = input.End();
    const TFoundMatch m = carried ? pending : finder.FindAndLink(p, std::min<int32_t>(parse.mostMatch, end - p));
    carried = false;
    if (m.length < parse.leastMatch) {
      sink.Literal(*input.At(p));
      ++p;
      continue;
    }
    int32_t linkedUpTo = p + 1;  // the positions before this are linked already
    if (parse.lazy && m.length < parse.lazyLength && p + 1 < end) {
      const TFoundMatch next = finder.FindAndLink(p + 1, std::min<int32_t>(parse.mostMatch, end - p - 1));
      if (next.length > m.length) {
        sink.Literal(*input.At(p));
        ++p;
        pending = next;
        carried = true;
        continue;
      }
      linkedUpTo = p + 2;
    }
    sink.Match(m);
    const int32_t matchEnd = p + m.length;
    for (int32_t q = linkedUpTo; q < matchEnd; ++q) finder.Link(q);
    p = matchEnd;
  }
}

}  // namespace codecs
