#pragma once

#include <vector>

// Timings or sizes of repeated runs of one measurement; machines are shared and noisy, so
// the median is the figure that counts.
class Samples {
  public:
    void Add(double value) { m_values.push_back(value); }
    int Count() const { return static_cast<int>(m_values.size()); }
    double Median() const;
    double Min() const;
    double Max() const;

  private:
    std::vector<double> m_values;
};
